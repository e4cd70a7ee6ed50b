#pragma once
// The asset catalogue: every bitmap and wave the game loads from the resource pack,
// with the exact size and format each one has. The asset generator makes the pack
// from these tables and the game looks its resources up by these names.
#include <span>
#include <string_view>

namespace kv {

struct BitmapEntry {
    std::string_view name;
    int width;
    int height;
    int bitsPerPixel;  // 1, 4, 8 or 24
};

struct WaveEntry {
    std::string_view name;
    int channels;
    int sampleRate;
    int bitsPerSample;  // 8 or 16 for PCM, 0 for MP3
    bool mp3;
    double seconds;  // intended length
};

// All 329 bitmaps, grouped by series in a fixed order.
std::span<const BitmapEntry> bitmapCatalogue();

// All 21 waves, in the order the game numbers its sounds.
std::span<const WaveEntry> waveCatalogue();

// Look-ups by name, ignoring ASCII case; nullptr when there is no such entry.
const BitmapEntry* findBitmapEntry(std::string_view name);
const WaveEntry* findWaveEntry(std::string_view name);

// ASCII case-insensitive comparison of two names.
bool sameName(std::string_view a, std::string_view b);

}  // namespace kv
