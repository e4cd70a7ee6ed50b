#pragma once
// A small built-in 5x7 pixel font for labels, digits and banners, drawn at any size
// with anti-aliased edges.
#include <functional>
#include <string_view>

#include "image.h"

namespace kv::gen {

inline constexpr int glyphColumns = 5;
inline constexpr int glyphRows = 7;

// True when cell (column, row) of the glyph for `c` is lit. Unknown characters are
// blank; letters are upper case except 'x', which has its own small glyph.
bool glyphCell(char c, int column, int row);

// A font five cells high for the tiny capsule labels: the same question for its
// cells. Glyphs are three cells wide, except M and W (five). Knows the upper-case
// letters the labels use, digits, 'x' (a small times sign), '+', '-', '<' and '>'.
inline constexpr int smallGlyphColumns = 3;
inline constexpr int smallGlyphRows = 5;
int smallGlyphWidth(char c);
bool smallGlyphCell(char c, int column, int row);

// Width in cells of `text` with one blank column between characters.
int textColumns(std::string_view text);

// Lays `text` into the rectangle (x, y, w, h): each cell becomes a (w / columns) by
// (h / 7) block, edges anti-aliased by supersampling. `paint` receives every pixel
// the text touches, with its coverage (0..1) and its position in the text box
// (u across, v down, both 0..1) so callers can shade.
using TextPainter = std::function<void(int x, int y, double coverage, double u, double v)>;
void layText(std::string_view text, double x, double y, double w, double h, const TextPainter& paint);

// Convenience: solid colour text blended onto an image.
void drawText(Image& image, std::string_view text, double x, double y, double w, double h, Rgb colour);

}  // namespace kv::gen
