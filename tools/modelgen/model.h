#pragma once
// Builds the solid letters: front and back faces, side walls, per-vertex normals and
// texture coordinates, as a list of independent triangles.
#include <string>
#include <vector>

#include "letters.h"

namespace kv::modelgen {

// The three planes of the solid letters: the face towards the camera, the face away
// from it, and the waist between them where side walls may bend.
inline constexpr double kFrontZ = -2.15412;
inline constexpr double kBackZ = 2.13306;
inline constexpr double kMiddleZ = -0.010527;
// The lowest point of the model and its height: v runs from 0 there to 1 at the top.
inline constexpr double kModelBottom = -8.69597;
inline constexpr double kModelHeight = 17.45886;

struct ModelVertex {
    double x = 0, y = 0, z = 0;
    double nx = 0, ny = 0, nz = 0;
    double u = 0, v = 0;
};

// Counts per letter, for the generator's report.
struct LetterSummary {
    std::string name;
    int outlineCorners = 0;
    int innerPoints = 0;
    int faceTriangles = 0;  // on each of the two faces
    int wallTriangles = 0;
    int firstVertex = 0;
    int flatNormals = 0;  // face vertices whose normal is straight along z
};

struct Model {
    std::vector<ModelVertex> vertices;  // three per triangle
    std::vector<LetterSummary> letters;
};

// Per letter, in order: the front face triangles (sorted by their point numbers), the
// same triangles on the back face, then the walls of each loop from its first corner.
Model buildModel(const std::vector<Letter>& letters);

}  // namespace kv::modelgen
