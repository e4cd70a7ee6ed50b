// Seeded fuzzing of the resource pack: a small pack holding real pictures, waves and the
// font of the built pack is damaged at random (bytes flipped, cut short, stretched,
// overwritten) and opened; what opens is decoded as the game would. Each try either
// fails with the loader's error or decodes; under the sanitizer build any overflow or
// bad access ends the test. A tail appended to a pack is never read into memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "assets/pack_writer.h"
#include "assets/resource_store.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "platform/wave.h"
#include "support/run_program.h"

namespace {

using kv::pack::Kind;

std::vector<kv::PackItem> seedItems() {
    const kv::ResourceStore built = kv::ResourceStore::open(KV_PACK_FILE);
    std::vector<kv::PackItem> items;
    for (const auto& [kind, name] : std::vector<std::pair<Kind, std::string>>{
             {Kind::Bitmap, "mer1"}, {Kind::Bitmap, "pause"}, {Kind::Wave, "bip"}, {Kind::Wave, "tirson"}, {Kind::Wave, "enter"},
             {Kind::Font, "FONT"}}) {
        const auto bytes = built.require(kind, name);
        items.push_back({kind, name, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return items;
}

std::vector<uint8_t> damage(std::vector<uint8_t> b, std::mt19937& rng) {
    auto pick = [&rng](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    const int changes = 1 + static_cast<int>(rng() % 4);
    for (int c = 0; c < changes && !b.empty(); ++c) {
        // Most damage lands near the start, where the table and the headers are.
        const size_t at = rng() % 2 ? pick(std::min<size_t>(b.size(), 400)) : pick(b.size());
        switch (rng() % 5) {
            case 0: b[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
            case 1: b[at] = static_cast<uint8_t>(rng()); break;
            case 2: b.resize(at); break;
            case 3: b.insert(b.begin() + static_cast<long>(at), 1 + pick(16), static_cast<uint8_t>(rng())); break;
            default: {
                const size_t n = std::min(b.size() - at, 1 + pick(64));
                std::fill_n(b.begin() + static_cast<long>(at), n, static_cast<uint8_t>(rng() % 2 ? 0 : 0xFF));
            }
        }
    }
    return b;
}

struct Tally {
    int refused = 0, opened = 0, decoded = 0, failedDecodes = 0;
};

// Decodes every entry the way the game uses it.
void decodeAll(const kv::ResourceStore& store, Tally& tally) {
    for (const kv::ResourceEntry& e : store.entries()) {
        const auto bytes = store.bytes(e);
        try {
            if (e.kind == Kind::Bitmap) {
                kv::decodeBitmap(bytes, 64, 16);
            } else if (e.kind == Kind::Wave) {
                const kv::WaveInfo info = kv::peekWave(bytes);
                if (info.encoding == kv::WaveEncoding::Mp3) kv::checkMp3Frames(info.data);
                kv::decodeWave(bytes);
            } else {
                kv::Font font(bytes, 20);
            }
            ++tally.decoded;
        } catch (const std::runtime_error&) {
            ++tally.failedDecodes;  // BitmapError, SoundError, FontError: the loader's refusal
        }
    }
}

TEST(PackFuzz, DamagedPacksAreRefusedOrDecodeCleanly) {
    const std::vector<uint8_t> good = kv::buildPack(seedItems());
    std::mt19937 rng(424242);
    Tally tally;
    constexpr int tries = 300;
    for (int i = 0; i < tries; ++i) {
        // Damage either the whole pack (its table) or one entry inside a sound table.
        std::vector<uint8_t> bytes;
        if (i % 2 == 0) {
            bytes = damage(good, rng);
        } else {
            std::vector<kv::PackItem> items = seedItems();
            kv::PackItem& victim = items[rng() % items.size()];
            victim.bytes = damage(victim.bytes, rng);
            bytes = kv::buildPack(items);
        }
        try {
            const kv::ResourceStore store = kv::ResourceStore::fromBytes(std::move(bytes), "fuzzed pack");
            ++tally.opened;
            decodeAll(store, tally);
        } catch (const kv::ResourceError&) {
            ++tally.refused;
        }
    }
    EXPECT_GT(tally.refused, 10);
    EXPECT_GT(tally.decoded, 100);
    EXPECT_GT(tally.failedDecodes, 20);
    std::printf("packs: %d tried, %d refused, %d opened; entries %d decoded, %d refused by their loader\n", tries,
                tally.refused, tally.opened, tally.decoded, tally.failedDecodes);
}

// A pack followed by a long tail opens reading only what its table points at.
TEST(PackFuzz, ATailAfterTheLastEntryIsNotRead) {
    const std::vector<uint8_t> good = kv::buildPack(seedItems());
    const kv::test::TempDir dir;
    const std::string path = dir.file("tailed.pak");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    // 64 MB of tail, made sparse: it costs no disk, and would cost memory if read.
    std::filesystem::resize_file(path, good.size() + (64u << 20));
    const kv::ResourceStore store = kv::ResourceStore::open(path);
    size_t held = 0;
    for (const kv::ResourceEntry& e : store.entries()) held = std::max<size_t>(held, e.offset + e.size);
    EXPECT_EQ(held, good.size());
    EXPECT_EQ(store.bytes(store.entries().back()).size(), store.entries().back().size);
}

}  // namespace
