// kv_icongen: paints the program's icon at each size asked for and writes it where a
// desktop's icon theme looks for it:
//
//   kv_icongen --out-dir DIR SIZE...
//
// writes DIR/SIZExSIZE/apps/kelvarin.png for each SIZE. The output is the same on
// every run.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "icon_art.h"
#include "png_rgba.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: kv_icongen --out-dir DIR SIZE...   (sizes from 1 to 1024)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out-dir" && i + 1 < argc) {
            outDir = argv[++i];
            continue;
        }
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc{} || end != arg.data() + arg.size() || size < 1 || size > 1024) return usage();
        sizes.push_back(size);
    }
    if (outDir.empty() || sizes.empty()) return usage();
    try {
        for (int size : sizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(outDir) / name / "apps";
            std::filesystem::create_directories(folder);
            kv::icon::writeRgbaPng((folder / "kelvarin.png").string(), kv::icon::paintIcon(size));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
