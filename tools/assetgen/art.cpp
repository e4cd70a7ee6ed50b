/*
 * Turns a catalogue entry into its painted image by finding the one painter whose name pattern
 * covers the entry's name. Each painter covers either a single name or a numbered series
 * base1..baseN, and `frameOf` turns a name into the frame number the painter is called with. The
 * table is built once and scanned in full on every call, so a name claimed by two painters is
 * caught as well as one claimed by none. Each result must also match the catalogue's width and
 * height.
 */
#include "art.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "art_parts.h"

namespace kv::gen {
namespace {

// A name, or a series base1..baseN, and the painter that makes it.
struct Painter {
    std::string_view base;
    int frames;  // 0 for a single bitmap
    std::function<Image(int frame)> paint;
};

std::vector<Painter> painters() {
    std::vector<Painter> p = {
        // tirraq1 / tirraq12: the gun's left and right barrels; tirraq2 / tirraq22: the gun+'s.
        {"tirraq1", 0, [](int) { return paintGunBarrel(false, false); }},
        {"tirraq12", 0, [](int) { return paintGunBarrel(true, false); }},
        {"tirraq2", 0, [](int) { return paintGunBarrel(false, true); }},
        {"tirraq22", 0, [](int) { return paintGunBarrel(true, true); }},
        {"thund", 10, paintThunder},
        {"BACKGROUND", 0, [](int) { return paintBackground(); }},
        {"pause", 0, [](int) { return paintPauseBanner(); }},
        {"balle", 0, [](int) { return paintBall(); }},
        {"RAQUET", 11, [](int f) { return paintBat(f, 11); }},
        {"BRIQUE", 8, paintBrick},
        {"BRIQUEINCASSABLE", 0, [](int) { return paintUnbreakableBrick(); }},
        {"BRIQUECACHEE", 0, [](int) { return paintHiddenBrick(); }},
        {"VIES", 0, [](int) { return paintLifeIcon(); }},
        {"pluie", 10, paintRain},
        {"trainee", 10, paintTrail},
        {"mer", 8, paintSea},
        {"tir", 0, [](int) { return paintShot(); }},
        {"exc", 10, paintExclamation},
        {"texture", 10, paintTexture},
        {"fin", 0, [](int) { return paintEndPicture(); }},
    };
    // The capsule kinds are static, so the string_views copied into each painter and captured by
    // its lambda stay valid after this function returns.
    static constexpr std::string_view capsules[] = {
        "next",  "wind", "bonusgun", "kills", "ballx2", "gun+", "rainbonus", "x",    "boa",  "slow", "goa",  "big",
        "small", "long", "glue",     "short", "mega",   "life", "ptsp",      "ptsm", "mphp", "mphm", "wall",
    };
    for (std::string_view kind : capsules) p.push_back({kind, 10, [kind](int f) { return paintCapsule(kind, f); }});
    for (int d = 0; d <= 9; ++d) {
        // Static for the same reason: each digit painter keeps a view of its name for as long as
        // the table lives.
        static constexpr std::string_view digitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        p.push_back({digitNames[d], 0, [d](int) { return paintDigit(d); }});
    }
    return p;
}

// Frame number when `name` is base followed by 1..frames, else 0.
int frameOf(std::string_view name, const Painter& painter) {
    // A single bitmap reports frame 1 on an exact match, since 0 means no match; its painter
    // ignores the frame.
    if (painter.frames == 0) return name == painter.base ? 1 : 0;
    if (name.size() <= painter.base.size() || name.substr(0, painter.base.size()) != painter.base) return 0;
    int n = 0;
    for (char c : name.substr(painter.base.size())) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        // Stopping as soon as the number passes `frames` rejects too-high frames early and keeps
        // `n` from overflowing on a long run of digits.
        if (n > painter.frames) return 0;
    }
    // A leading zero is refused, so "thund10" gives 10 but "thund01" and "thund0" give 0, and each
    // frame has only one spelling.
    return (n >= 1 && name[painter.base.size()] != '0') ? n : 0;
}

}  // namespace

Image paintBitmap(const BitmapEntry& entry) {
    // Built on the first call only; later calls reuse the same painters.
    static const std::vector<Painter> table = painters();
    const Painter* found = nullptr;
    int frame = 0;
    for (const Painter& p : table) {
        const int f = frameOf(entry.name, p);
        if (f == 0) continue;
        // The loop goes on after a match instead of stopping, so that a second painter claiming
        // the same name is found.
        if (found != nullptr) throw std::logic_error("two painters claim bitmap " + std::string(entry.name));
        found = &p;
        frame = f;
    }
    if (found == nullptr) throw std::invalid_argument("no painter for bitmap " + std::string(entry.name));
    Image image = found->paint(frame);
    // Each painter hard-codes its own size, so this check catches any painter that disagrees with
    // the catalogue.
    if (image.width() != entry.width || image.height() != entry.height)
        throw std::logic_error("painter made bitmap " + std::string(entry.name) + " at the wrong size");
    return image;
}

}  // namespace kv::gen
