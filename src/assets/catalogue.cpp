/*
 * Lists the bitmaps and sounds the resource pack is expected to hold, giving each bitmap's width,
 * height and bit depth and each sound's format fields, and finds entries by name without regard to
 * ASCII case. Bitmap series are expanded into numbered names once, on the first call to
 * bitmapCatalogue, and kept in a function-local static. The wave list is a constant array. Both
 * lookups scan in catalogue order and return a pointer into these lasting tables, or null when no
 * name matches.
 */
#include "assets/catalogue.h"

#include <string>
#include <vector>

namespace kv {
namespace {

// A run of bitmaps sharing one size and depth: either a single name (count 0) or
// the frames base1..baseN.
struct Series {
    const char* base;
    int count;
    int width;
    int height;
    int bitsPerPixel;
};

// Capsules that fall from broken bricks: each kind has a ten-frame shine animation.
constexpr const char* capsuleKinds[] = {
    "bonusgun", "kills", "ballx2", "gun+", "rainbonus", "x",    "boa",  "slow", "goa",  "big",  "small",
    "long",     "glue",  "short",  "mega", "life",      "ptsp", "ptsm", "mphp", "mphm", "wall",
};

// Series are expanded in this order, so catalogue order follows it: {"next", 10, ...} becomes
// next1 to next10, while {"BACKGROUND", 0, ...} stays a single name.
std::vector<Series> seriesTable() {
    std::vector<Series> s = {
        {"tirraq1", 0, 12, 28, 8},          {"tirraq12", 0, 12, 28, 8},     {"tirraq2", 0, 12, 28, 8},
        {"tirraq22", 0, 12, 28, 8},         {"next", 10, 40, 20, 8},        {"wind", 10, 40, 20, 8},
        {"thund", 10, 256, 256, 1},         {"BACKGROUND", 0, 800, 600, 8}, {"pause", 0, 549, 158, 1},
        {"balle", 0, 15, 15, 24},           {"RAQUET", 11, 90, 20, 8},      {"BRIQUE", 8, 40, 20, 8},
        {"BRIQUEINCASSABLE", 0, 40, 20, 8}, {"BRIQUECACHEE", 0, 40, 20, 8}, {"VIES", 0, 27, 5, 8},
    };
    static constexpr const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (const char* d : digits) s.push_back({d, 0, 19, 17, 8});
    s.push_back({"pluie", 10, 320, 256, 4});
    s.push_back({"trainee", 10, 15, 15, 4});
    s.push_back({"mer", 8, 64, 16, 8});
    s.push_back({"tir", 0, 5, 9, 8});
    // Each of the 21 capsule kinds gets ten frames, for example glue1 to glue10, all 40 x 20 at 8
    // bits.
    for (const char* kind : capsuleKinds) s.push_back({kind, 10, 40, 20, 8});
    s.push_back({"exc", 10, 30, 40, 8});
    s.push_back({"texture", 9, 256, 256, 1});
    s.push_back({"texture10", 0, 256, 256, 8});
    s.push_back({"fin", 0, 256, 192, 8});
    return s;
}

struct BitmapTable {
    std::vector<std::string> names;  // owns the text the entries view
    std::vector<BitmapEntry> entries;

    BitmapTable() {
        const std::vector<Series> series = seriesTable();
        // sizes is filled in step with names, so sizes[i] always belongs to names[i] in the loop
        // that follows.
        struct Pending {
            int width, height, bits;
        };
        std::vector<Pending> sizes;
        for (const Series& s : series) {
            // A series with a count gives only numbered names and never the bare base. So
            // "texture" with count 9 gives texture1 to texture9, and "texture10" has to be listed
            // as its own count-0 series.
            if (s.count == 0) {
                names.emplace_back(s.base);
                sizes.push_back({s.width, s.height, s.bitsPerPixel});
            }
            for (int i = 1; i <= s.count; ++i) {
                names.push_back(std::string(s.base) + std::to_string(i));
                sizes.push_back({s.width, s.height, s.bitsPerPixel});
            }
        }
        // The names vector is complete, so views into its strings stay valid.
        entries.reserve(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            entries.push_back({names[i], sizes[i].width, sizes[i].height, sizes[i].bits});
    }
};

constexpr WaveEntry waves[] = {
    {"rebondsurmur", 2, 44100, 16, false, 0.09},
    {"rebondsurraquette", 2, 44100, 16, false, 0.33},
    {"rebondsurbriquenormal", 2, 44100, 16, false, 0.02},
    {"loseballe", 2, 44100, 16, false, 0.53},
    {"rebondsurbrique", 2, 44100, 16, false, 0.02},
    {"rebondinvisible", 2, 44100, 16, false, 0.33},
    {"ramassebonus", 1, 22050, 8, false, 1.04},
    {"tirson", 2, 22050, 8, false, 0.25},
    {"dedouble", 2, 44100, 16, false, 1.20},
    {"rain", 1, 24746, 16, false, 0.55},
    {"thunder", 1, 1849, 16, false, 4.32},
    {"zorim", 2, 16000, 0, true, 168.9},
    {"valtu", 2, 16000, 0, true, 201.5},
    {"outro", 1, 24000, 0, true, 39.5},
    {"enter", 2, 24000, 0, true, 2.3},
    {"intro", 2, 16000, 0, true, 63.6},
    {"exclamm", 2, 44100, 16, false, 0.33},
    {"finbonuss", 2, 44100, 16, false, 0.33},
    {"wind", 2, 16000, 0, true, 7.7},
    {"brenx", 2, 16000, 0, true, 77.3},
    {"bip", 2, 16000, 0, true, 0.14},
};

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::span<const BitmapEntry> bitmapCatalogue() {
    // The table is built once, thread-safely, on first use. It lives until the program ends, so
    // the returned span and any pointers into it stay valid.
    static const BitmapTable table;
    return table.entries;
}

std::span<const WaveEntry> waveCatalogue() {
    return waves;
}

// Lengths are compared first, then only A to Z are folded, so "Background" matches "BACKGROUND"
// but any other byte must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// The first match wins in catalogue order.
const BitmapEntry* findBitmapEntry(std::string_view name) {
    for (const BitmapEntry& e : bitmapCatalogue())
        if (sameName(e.name, name)) return &e;
    return nullptr;
}

const WaveEntry* findWaveEntry(std::string_view name) {
    for (const WaveEntry& e : waveCatalogue())
        if (sameName(e.name, name)) return &e;
    return nullptr;
}

}  // namespace kv
