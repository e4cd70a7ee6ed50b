#include "generate.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "art.h"
#include "assets/catalogue.h"
#include "bmp_writer.h"
#include "mp3_encoder.h"
#include "sounds.h"
#include "wave_writer.h"

namespace kv::gen {
namespace {

// A modest constant bit rate keeps the pack small. The first frame must hold LAME's
// Info tag (about 180 bytes), so the higher MPEG-2 rates need a little more.
int mp3Kbps(int sampleRate) {
    return sampleRate <= 16000 ? 48 : 64;
}

std::vector<uint8_t> makeWave(const WaveEntry& entry) {
    const Audio audio = synthesiseWave(entry);
    if (!entry.mp3) return pcmWave(audio, entry.bitsPerSample);
    try {
        return mp3Wave(encodeMp3(audio, mp3Kbps(entry.sampleRate)), entry.channels, entry.sampleRate,
                       static_cast<uint32_t>(audio.frames()));
    } catch (const std::exception& e) {
        throw std::runtime_error("wave " + std::string(entry.name) + ": " + e.what());
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

}  // namespace

std::vector<PackItem> generateAll(const std::string& fontPath) {
    std::vector<uint8_t> font = readFile(fontPath);

    // The long music pieces dominate the run time: workers make the waves while this
    // thread paints the bitmaps. Each wave has its own seed and its own slot, so the
    // result does not depend on which worker makes it or when.
    const auto waveEntries = waveCatalogue();
    std::vector<std::vector<uint8_t>> waves(waveEntries.size());
    std::vector<std::exception_ptr> failures(waveEntries.size());
    // Longest first, so the long pieces do not end up queued behind each other last.
    std::vector<size_t> order(waveEntries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return waveEntries[a].seconds > waveEntries[b].seconds; });
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t k = next++; k < order.size(); k = next++) {
            const size_t i = order[k];
            try {
                waves[i] = makeWave(waveEntries[i]);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(worker);

    std::vector<PackItem> items;
    std::exception_ptr paintFailure;
    try {
        for (const BitmapEntry& entry : bitmapCatalogue())
            items.push_back(
                {pack::Kind::Bitmap, std::string(entry.name), encodeBmp(paintBitmap(entry), entry.bitsPerPixel)});
    } catch (...) {
        paintFailure = std::current_exception();
    }
    for (std::thread& t : workers) t.join();
    if (paintFailure) std::rethrow_exception(paintFailure);
    for (size_t i = 0; i < waves.size(); ++i) {
        if (failures[i]) std::rethrow_exception(failures[i]);
        items.push_back({pack::Kind::Wave, std::string(waveEntries[i].name), std::move(waves[i])});
    }
    items.push_back({pack::Kind::Font, std::string(pack::fontName), std::move(font)});
    return items;
}

void writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot create " + temporary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            throw std::runtime_error("cannot write " + temporary);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary);
        throw std::runtime_error("cannot rename " + temporary + " to " + path + ": " + error.message());
    }
}

}  // namespace kv::gen
