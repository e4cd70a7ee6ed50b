// kv_capsule_legend: draws the capsule legend (each capsule's own picture with what it
// does) the way the help page shows it, from a resource pack, into a PNG for the README.
//
//   kv_capsule_legend --pack PACKFILE --out PNGFILE
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "state/init_surfaces.h"
#include "assets/pack_format.h"
#include "front/capsule_legend.h"
#include "platform/png_writer.h"

namespace {

constexpr int legendWidth = 960;  // the help page's width inside its margins
constexpr int border = 12;
constexpr kv::Pixel backdrop = kv::rgb565(20, 22, 34);

int run(const std::string& packFile, const std::string& outFile) {
    const kv::ResourceStore store = kv::ResourceStore::open(packFile);
    kv::Game g;
    g.store = &store;
    kv::loadCapsuleFrames(g);
    const kv::Font font(store.require(kv::pack::Kind::Font, "FONT"), kv::legendFontPoints);
    // Drawn once to learn its height, then on a picture of that height.
    kv::Surface scratch(legendWidth, 1000);
    const int height = kv::drawCapsuleLegend(scratch, 0, 0, legendWidth, font, g.sprites.capsuleFrames, 0);
    kv::Surface picture(legendWidth + 2 * border, height + 2 * border - 8, backdrop);
    kv::drawCapsuleLegend(picture, border, border, legendWidth, font, g.sprites.capsuleFrames, 0);
    kv::writePng(outFile, picture);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pack, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--pack") pack = argv[i + 1];
        else if (option == "--out") out = argv[i + 1];
    }
    if (pack.empty() || out.empty() || argc != 5) {
        std::fputs("usage: kv_capsule_legend --pack PACKFILE --out PNGFILE\n", stderr);
        return 2;
    }
    try {
        return run(pack, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_capsule_legend: %s\n", e.what());
        return 1;
    }
}
