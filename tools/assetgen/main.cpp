// kv_assetgen: paints the game's bitmaps, synthesises its sounds and packs them with
// the font into the resource pack.
//
//   kv_assetgen --font FONTFILE --out PACKFILE [--dump DIR]
//
// --dump also writes each resource as its own file (DIR/bitmaps/NAME.bmp,
// DIR/waves/NAME.wav) for inspection. The output is the same on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/pack_writer.h"
#include "generate.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: kv_assetgen --font FONTFILE --out PACKFILE [--dump DIR]\n");
    return 2;
}

void dump(const std::string& dir, const std::vector<kv::PackItem>& items) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(dir) / "bitmaps");
    fs::create_directories(fs::path(dir) / "waves");
    for (const kv::PackItem& item : items) {
        if (item.kind == kv::pack::Kind::Bitmap)
            kv::gen::writeFileAtomically((fs::path(dir) / "bitmaps" / (item.name + ".bmp")).string(), item.bytes);
        else if (item.kind == kv::pack::Kind::Wave)
            kv::gen::writeFileAtomically((fs::path(dir) / "waves" / (item.name + ".wav")).string(), item.bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string font, out, dumpDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--font")
            font = argv[++i];
        else if (arg == "--out")
            out = argv[++i];
        else if (arg == "--dump")
            dumpDir = argv[++i];
        else
            return usage();
    }
    if (font.empty() || out.empty()) return usage();

    try {
        const std::vector<kv::PackItem> items = kv::gen::generateAll(font);
        kv::gen::writeFileAtomically(out, kv::buildPack(items));
        if (!dumpDir.empty()) dump(dumpDir, items);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
