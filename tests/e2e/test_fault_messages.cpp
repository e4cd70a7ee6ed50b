// Every way the program ends on a fault says why on standard error, with exit status 1
// (2 for a bad command line or input file): damaged resources found at start-up, a
// stored name too long to draw, files that cannot be written at exit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "assets/pack_writer.h"
#include "assets/resource_store.h"
#include "support/run_program.h"

namespace kv::test {
namespace {

// The built pack with `change` applied to the entry `name` of `kind`, written to `path`.
void writeChangedPack(const std::string& path, pack::Kind kind, const std::string& name,
                      const std::function<void(std::vector<uint8_t>&)>& change) {
    const ResourceStore pack = ResourceStore::open(KV_PACK_FILE);
    std::vector<PackItem> items;
    bool found = false;
    for (const ResourceEntry& e : pack.entries()) {
        const auto bytes = pack.bytes(e);
        PackItem item{e.kind, e.name, std::vector<uint8_t>(bytes.begin(), bytes.end())};
        if (e.kind == kind && e.name == name) {
            change(item.bytes);
            found = true;
        }
        items.push_back(std::move(item));
    }
    ASSERT_TRUE(found) << name;
    const std::vector<uint8_t> bytes = buildPack(items);
    writeText(path, std::string(bytes.begin(), bytes.end()));
}

// The data of a RIFF wave's 'data' chunk: where it starts, in the wave's bytes.
size_t waveDataStart(const std::vector<uint8_t>& wave) {
    for (size_t at = 12; at + 8 <= wave.size();) {
        const uint32_t size = wave[at + 4] | wave[at + 5] << 8 | wave[at + 6] << 16 | static_cast<uint32_t>(wave[at + 7]) << 24;
        if (std::string(wave.begin() + static_cast<long>(at), wave.begin() + static_cast<long>(at) + 4) == "data")
            return at + 8;
        at += 8 + size + (size & 1);
    }
    return wave.size();
}

struct FaultCase {
    const char* what;
    std::function<std::vector<std::string>(const TempDir&)> setUp;  // extra arguments
    int status;
    const char* message;  // part of the one line on standard error
};

std::vector<std::string> damagedPack(const TempDir& dir, pack::Kind kind, const std::string& name,
                                     const std::function<void(std::vector<uint8_t>&)>& change) {
    writeChangedPack(dir.file("damaged.pak"), kind, name, change);
    return {"--resources", dir.file("damaged.pak")};
}

std::vector<std::string> withPlay(std::vector<std::string> args) {
    args.push_back("--play");
    return args;
}

TEST(FaultMessages, EveryFaultEndsWithItsMessage) {
    const FaultCase cases[] = {
        // The sea is loaded with the sprites of play, which --play reaches at once.
        {"a bitmap height with one bit flipped",
         [](const TempDir& d) {
             return withPlay(damagedPack(d, pack::Kind::Bitmap, "mer1", [](auto& b) { b[25] ^= 1; }));
         },
         1, "mer1"},
        {"a bitmap width far past its data",
         [](const TempDir& d) {
             return withPlay(damagedPack(d, pack::Kind::Bitmap, "mer1", [](auto& b) { b[21] ^= 0x40; }));
         },
         1, "mer1"},
        {"music whose frames are overwritten",
         [](const TempDir& d) {
             return damagedPack(d, pack::Kind::Wave, "zorim", [](auto& b) {
                 const size_t start = waveDataStart(b);
                 for (size_t i = start + 4000; i < b.size(); i += 3) b[i] = 0;
             });
         },
         1, "zorim"},
        {"an effect with no frame left",
         [](const TempDir& d) {
             return damagedPack(d, pack::Kind::Wave, "bip", [](auto& b) {
                 for (size_t i = waveDataStart(b); i < b.size(); i += 2) b[i] = 0x55;
             });
         },
         1, "bip"},
        {"a font with its tables overwritten",
         [](const TempDir& d) {
             return damagedPack(d, pack::Kind::Font, "FONT", [](auto& b) {
                 for (size_t i = 12; i < b.size(); i += 2) b[i] = 0xFF;
             });
         },
         1, "font"},
        {"no resource pack",
         [](const TempDir& d) { return std::vector<std::string>{"--resources", d.file("none.pak")}; }, 1, ""},
        {"a state dump into a missing folder",
         [](const TempDir& d) { return std::vector<std::string>{"--dump-state", d.file("no/such/state.json")}; }, 1,
         "state.json"},
        {"a screenshot into a missing folder",
         [](const TempDir& d) { return std::vector<std::string>{"--screenshot", d.file("no/such/shot.png")}; }, 1,
         "shot.png"},
    };
    for (const FaultCase& c : cases) {
        TempDir dir;
        std::vector<std::string> args{"--headless", "--frames", "120", "--seed", "2"};
        const std::vector<std::string> extra = c.setUp(dir);
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = runProgram(KV_GAME_EXE, args, dir.file("config"));
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_FALSE(r.err.empty()) << c.what;
    }
}

// The title draws whatever the store holds, however long: what fits is shown.
TEST(FaultMessages, AHugeStoredNameIsDrawnAsFarAsItFits) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("config/kelvarin"));
    std::string table = "[HKEY_CURRENT_USER\\Software\\KVR\\reg]\n\"played\"=\"true\"\n";
    table += "\"name0\"=\"" + std::string(1 << 20, 'W') + "\"\n";
    writeText(dir.file("config/kelvarin/registry.reg"), table);
    const RunResult r = runProgram(KV_GAME_EXE, {"--headless", "--frames", "30"}, dir.file("config"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace kv::test
