// kv_contact_sheet: lays every bitmap of a resource pack out on one picture, each at
// its own size with its name under it, on a neutral grey, for reviewing the art.
//
//   kv_contact_sheet --pack PACKFILE --out PNGFILE [--scale N] [--only TEXT]
//
// --scale enlarges every picture N times (for looking at small sprites closely);
// --only keeps the bitmaps whose name contains TEXT, or one of TEXT's comma-separated
// parts (ignoring case); a part written =NAME keeps only the bitmap of that name.
// The bitmaps are decoded from the pack the way the game decodes them (to 565), and
// sprites are drawn with their black colour key, so the sheet shows what the game
// shows.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalogue.h"
#include "assets/resource_store.h"
#include "pixel_font.h"
#include "platform/bitmap.h"
#include "platform/png_writer.h"
#include "platform/surface.h"

namespace {

constexpr int sheetWidth = 1680;
constexpr int gap = 8;          // around every cell
constexpr int labelHeight = 9;  // 7 rows of font and a little air
constexpr kv::Pixel grey = kv::rgb565(120, 120, 124);
constexpr kv::Pixel ink = kv::rgb565(250, 250, 250);

struct Cell {
    std::string name;
    kv::Surface picture;
    int x = 0, y = 0;
    int width() const { return std::max(picture.width(), kv::gen::textColumns(name)); }
};

// Shelf packing in catalogue order: a row ends when the next cell does not fit.
int placeCells(std::vector<Cell>& cells) {
    int x = gap, y = gap, rowHeight = 0;
    for (Cell& c : cells) {
        if (x + c.width() + gap > sheetWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.width() + gap;
        rowHeight = std::max(rowHeight, c.picture.height() + labelHeight + 2);
    }
    return y + rowHeight + gap;
}

void drawLabel(kv::Surface& sheet, const std::string& text, int x, int y) {
    const double w = kv::gen::textColumns(text);
    kv::gen::layText(text, x, y, w, kv::gen::glyphRows, [&](int px, int py, double coverage, double, double) {
        if (coverage >= 0.5 && px >= 0 && py >= 0 && px < sheet.width() && py < sheet.height())
            sheet.set(px, py, ink);
    });
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (kv::sameName(text.substr(i, part.size()), part)) return true;
    return false;
}

bool wanted(std::string_view name, std::string_view filter) {
    if (filter.empty()) return true;
    size_t start = 0;
    while (start <= filter.size()) {
        const size_t comma = std::min(filter.find(',', start), filter.size());
        const std::string_view part = filter.substr(start, comma - start);
        if (!part.empty() && part[0] == '=' && kv::sameName(name, part.substr(1))) return true;
        if (!part.empty() && part[0] != '=' && containsIgnoringCase(name, part)) return true;
        start = comma + 1;
    }
    return false;
}

int usage() {
    std::fprintf(stderr, "usage: kv_contact_sheet --pack PACKFILE --out PNGFILE [--scale N] [--only TEXT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string packPath, outPath, only;
    int zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--pack")
            packPath = argv[++i];
        else if (arg == "--out")
            outPath = argv[++i];
        else if (arg == "--scale")
            zoom = std::clamp(std::atoi(argv[++i]), 1, 8);
        else if (arg == "--only")
            only = argv[++i];
        else
            return usage();
    }
    if (packPath.empty() || outPath.empty()) return usage();

    try {
        const kv::ResourceStore store = kv::ResourceStore::open(packPath);
        std::vector<Cell> cells;
        for (const kv::BitmapEntry& e : kv::bitmapCatalogue()) {
            if (!wanted(e.name, only)) continue;
            Cell c{std::string(e.name), kv::decodeBitmap(store.require(kv::pack::Kind::Bitmap, e.name),
                                                         e.width * zoom, e.height * zoom)};
            // The background is the one picture drawn without the colour key.
            c.picture.setColourKey(!kv::sameName(e.name, "BACKGROUND"));
            cells.push_back(std::move(c));
        }
        kv::Surface sheet(sheetWidth, placeCells(cells), grey);
        for (const Cell& c : cells) {
            sheet.blit(c.x, c.y, c.picture);
            drawLabel(sheet, c.name, c.x, c.y + c.picture.height() + 2);
        }
        kv::writePng(outPath, sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
