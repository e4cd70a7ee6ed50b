/*
 * Renders text in a built-in 5x7 bitmap font. findGlyph looks a character up in the glyph table,
 * and glyphCell says whether one cell of it is lit. layText turns every pixel the text box touches
 * into a coverage value by mapping 4x4 sample points back to font cells, then hands it to the
 * caller's painter. textColumns gives the grid width that layText divides the box by, and drawText
 * wraps layText to blend one solid colour onto an Image.
 */
#include "pixel_font.h"

#include <array>
#include <cmath>

namespace kv::gen {
namespace {

// One table entry: glyphRows strings of glyphColumns characters each, top row first.
struct Glyph {
    char c;
    std::array<const char*, glyphRows> rows;
};

// '#' marks a lit cell.
constexpr Glyph glyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const Glyph* findGlyph(char c) {
    // Lower-case letters fold to upper case, except 'x', which has its own glyph; a character with
    // no entry yields nullptr and so draws blank.
    if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : glyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

bool glyphCell(char c, int column, int row) {
    // Out-of-range cells count as unlit, which is how layText gets the blank gap column (inGlyph
    // == 5) and ignores samples below row 6.
    if (column < 0 || column >= glyphColumns || row < 0 || row >= glyphRows) return false;
    const Glyph* g = findGlyph(c);
    return g != nullptr && g->rows[static_cast<size_t>(row)][column] == '#';
}

int textColumns(std::string_view text) {
    if (text.empty()) return 0;
    // The trailing gap is dropped: "AB" is 2 * 6 - 1 = 11 columns.
    return static_cast<int>(text.size()) * (glyphColumns + 1) - 1;
}

void layText(std::string_view text, double x, double y, double w, double h, const TextPainter& paint) {
    const int columns = textColumns(text);
    if (columns == 0) return;
    // Cells stretch to fill the box, so they need not be square.
    const double cellW = w / columns, cellH = h / glyphRows;
    constexpr int sub = 4;  // 4 x 4 samples per pixel
    // Floor and ceil take in pixels the box only partly covers, so the edges get fractional
    // coverage.
    const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
    const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            int lit = 0;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    // Maps the centre of sub-sample (sx, sy) to cell coordinates. For "AB" with x
                    // = 10 and w = 11 (cellW = 1), px = 16 and sx = 0 give fx = 6.125, which is
                    // column 6: character 1, column 0.
                    const double fx = (px + (sx + 0.5) / sub - x) / cellW;
                    const double fy = (py + (sy + 0.5) / sub - y) / cellH;
                    // This check is needed because truncation would otherwise turn small negative
                    // values into column or row 0.
                    if (fx < 0 || fy < 0) continue;
                    const int col = static_cast<int>(fx), row = static_cast<int>(fy);
                    const int ch = col / (glyphColumns + 1), inGlyph = col % (glyphColumns + 1);
                    // Samples right of the last character fall outside the text, and glyphCell
                    // rejects rows past the bottom.
                    if (ch >= static_cast<int>(text.size())) continue;
                    if (glyphCell(text[static_cast<size_t>(ch)], inGlyph, row)) ++lit;
                }
            // Coverage is the lit fraction of the 16 samples; u and v place the pixel centre
            // within the box.
            if (lit > 0) paint(px, py, lit / double(sub * sub), (px + 0.5 - x) / w, (py + 0.5 - y) / h);
        }
}

void drawText(Image& image, std::string_view text, double x, double y, double w, double h, Rgb colour) {
    layText(text, x, y, w, h,
            [&](int px, int py, double coverage, double, double) { image.blend(px, py, colour, coverage); });
}

}  // namespace kv::gen
