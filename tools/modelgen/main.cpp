// kv_modelgen: builds the game-over model from the letter designs and writes it as the
// C++ data file the front end includes.
//
//     kv_modelgen --out FILE [--report]
//
// --report prints the counts per letter and for the whole model to standard output.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "letters.h"
#include "model.h"
#include "writer.h"

namespace {

using namespace kv::modelgen;

int usage() {
    std::fprintf(stderr, "usage: kv_modelgen --out FILE [--report]\n");
    return 2;
}

void report(const Model& model) {
    int faces = 0, walls = 0, corners = 0, inner = 0, flat = 0;
    for (const LetterSummary& l : model.letters) {
        std::printf("%-2s corners %3d inner %3d face %3d walls %3d first vertex %4d flat normals %3d\n", l.name.c_str(),
                    l.outlineCorners, l.innerPoints, l.faceTriangles, l.wallTriangles, l.firstVertex, l.flatNormals);
        faces += l.faceTriangles;
        walls += l.wallTriangles;
        corners += l.outlineCorners;
        inner += l.innerPoints;
        flat += l.flatNormals;
    }
    int front = 0, back = 0, middle = 0;
    for (const ModelVertex& v : model.vertices) {
        front += v.z == kFrontZ;
        back += v.z == kBackZ;
        middle += v.z == kMiddleZ;
    }
    std::printf("total corners %d inner %d face %d walls %d vertices %zu\n", corners, inner, faces, walls,
                model.vertices.size());
    std::printf("front plane %d back plane %d middle plane %d flat normals %d\n", front, back, middle, flat);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    bool wantReport = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--report") {
            wantReport = true;
        } else {
            return usage();
        }
    }
    if (out.empty() && !wantReport) return usage();
    try {
        const Model model = buildModel(gameOverLetters());
        if (wantReport) report(model);
        if (!out.empty()) {
            // Written beside the target and renamed into place, so a failed run never
            // leaves half a file.
            const std::string partial = out + ".partial";
            {
                std::ofstream file(partial, std::ios::binary | std::ios::trunc);
                file << modelSource(model);
                if (!file) throw std::runtime_error("cannot write " + partial);
            }
            std::filesystem::rename(partial, out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_modelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
