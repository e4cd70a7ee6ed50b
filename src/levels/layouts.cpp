#include "levels/layouts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "levels/layout_data.h"

namespace kv {
namespace {

constexpr std::array<SoundId, 3> musicTracks{SoundId::zorim, SoundId::valtu, SoundId::brenx};

// Stops the other tracks and starts `track` looping. A stop keeps the play position,
// so a track that comes back in a later level goes on where it stopped.
void switchMusic(Game& g, SoundId track) {
    if (!g.sounds) return;
    for (SoundId other : musicTracks)
        if (other != track) g.sounds->stop(other);
    g.sounds->play(track, true);
}

// Entry order within a list: row by row from the top, left to right. Two bricks of a
// level never share a position, so this order is total.
bool placedBefore(const Rect& a, const Rect& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

void layOut(Game& g, int level) {
    const LevelLayout& layout = levelLayout(level);
    if (level > 1) switchMusic(g, layout.music);
    g.s.score.level = level;

    auto& lists = g.s.bricks.bricks;
    std::array<int, brickKindCount> count{};
    for (const LayoutBlock& block : layout.blocks) {
        const bool read = readBlock(block, [&](BrickKind kind, const Rect& r) {
            int& n = count[static_cast<size_t>(kind)];
            if (n >= brickSlots) throw std::logic_error("level " + std::to_string(level) + " overfills a brick list");
            lists[static_cast<size_t>(kind)].rect[static_cast<size_t>(n++)] = r;
        });
        if (!read) throw std::logic_error("level " + std::to_string(level) + " has a malformed layout line");
    }
    for (size_t kind = 0; kind < lists.size(); ++kind) {
        BrickList& list = lists[kind];
        std::sort(list.rect.begin(), list.rect.begin() + count[kind], placedBefore);
        list.last = count[kind] - 1;
    }
}

}  // namespace

void niveau1(Game& g) {
    layOut(g, 1);
}
void niveau2(Game& g) {
    layOut(g, 2);
}
void niveau3(Game& g) {
    layOut(g, 3);
}
void niveau4(Game& g) {
    layOut(g, 4);
}
void niveau5(Game& g) {
    layOut(g, 5);
}
void niveau6(Game& g) {
    layOut(g, 6);
}
void niveau7(Game& g) {
    layOut(g, 7);
}
void niveau8(Game& g) {
    layOut(g, 8);
}
void niveau9(Game& g) {
    layOut(g, 9);
}
void niveau10(Game& g) {
    layOut(g, 10);
}
void niveau11(Game& g) {
    layOut(g, 11);
}
void niveau12(Game& g) {
    layOut(g, 12);
}

void layLevel(Game& g, int n) {
    static constexpr std::array<void (*)(Game&), levelCount> procedures{
        niveau1, niveau2, niveau3, niveau4, niveau5, niveau6, niveau7, niveau8, niveau9, niveau10, niveau11, niveau12};
    if (n < 1 || n > levelCount) throw std::out_of_range("no level " + std::to_string(n));
    procedures[static_cast<size_t>(n - 1)](g);
}

SoundId levelMusic(int n) {
    return levelLayout(n).music;
}

}  // namespace kv
