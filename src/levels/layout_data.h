#pragma once
// The twelve level layouts, kept as text pictures, and the reader that turns a
// picture into bricks. The reader is constexpr so that the pictures are checked
// while the game is compiled (well-formed lines, bricks on the playfield, no list
// over its capacity).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "assets/kinds.h"
#include "assets/sound_ids.h"
#include "platform/rect.h"

namespace kv {

inline constexpr int levelCount = 12;
inline constexpr int32_t brickWidth = 40;
inline constexpr int32_t brickHeight = 20;
// Every brick lies on the screen's width and wholly above the bat, whose top is at
// y 718. (The lowest bricks end at y 648, in level 6.)
inline constexpr int32_t brickFieldRight = 1024;
inline constexpr int32_t brickFieldBottom = 718;

// One block of a layout picture. Each line of `rows` is a top y, a space, and one
// character per 40-pixel column starting at `left`: '1' to '8' the coloured kinds,
// 'U' unbreakable, 'H' hidden, '.' no brick. Blank lines are skipped, so a block can
// be written as a raw string starting on its own line.
struct LayoutBlock {
    int32_t left;
    std::string_view rows;
};

struct LevelLayout {
    SoundId music;  // the track the level plays (level 1's is started by the main cycle)
    std::span<const LayoutBlock> blocks;
};

// The layout of level `level` (1 .. levelCount). Throws std::out_of_range otherwise.
const LevelLayout& levelLayout(int level);

constexpr std::optional<BrickKind> brickKindOfLetter(char c) {
    if (c >= '1' && c <= '8') return static_cast<BrickKind>(Brique1 + (c - '1'));
    if (c == 'U') return Incassable;
    if (c == 'H') return Cachee;
    return std::nullopt;
}

// Calls place(kind, rect) for every brick of `block`, line by line and left to right
// within a line. Returns false at the first malformed line (a missing top y, a line
// without bricks or an unknown character); bricks before it have been placed.
template <class Place>
constexpr bool readBlock(const LayoutBlock& block, Place&& place) {
    std::string_view rest = block.rows;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        size_t i = 0;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) continue;  // blank line

        int32_t top = 0;
        const size_t digitsStart = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            top = top * 10 + (line[i] - '0');
            ++i;
        }
        if (i == digitsStart || i + 1 >= line.size() || line[i] != ' ') return false;
        ++i;

        for (int32_t column = 0; i < line.size(); ++i, ++column) {
            if (line[i] == '.') continue;
            const std::optional<BrickKind> kind = brickKindOfLetter(line[i]);
            if (!kind) return false;
            const int32_t left = block.left + brickWidth * column;
            place(*kind, Rect{left, top, left + brickWidth, top + brickHeight});
        }
    }
    return true;
}

}  // namespace kv
