#include "writer.h"

#include <cstdio>
#include <string>

namespace kv::modelgen {

std::string floatLiteral(float value) {
    if (value == 0) value = 0;  // no negative zero
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

std::string modelSource(const Model& model) {
    std::string out =
        "// The game-over model: the words \"Game Over\" as solid letters, 864 independent\n"
        "// triangles of three vertices {x, y, z, nx, ny, nz, u, v}. Made by kv_modelgen\n"
        "// (tools/modelgen); rebuild it with the kv_regenerate_models target, do not edit.\n";
    for (const auto& l : model.letters) {
        out += "// " + l.name + " from vertex " + std::to_string(l.firstVertex) + "\n";
    }
    for (const ModelVertex& v : model.vertices) {
        const double values[8] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v};
        out += "{";
        for (int i = 0; i < 8; ++i) {
            if (i > 0) out += ", ";
            out += floatLiteral(static_cast<float>(values[i]));
        }
        out += "},\n";
    }
    return out;
}

}  // namespace kv::modelgen
