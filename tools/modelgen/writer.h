#pragma once
// Writes the model as C++ initialisers for the game's vertex table.
#include <string>

#include "model.h"

namespace kv::modelgen {

// One float as a C++ literal that reads back to exactly the same float: nine
// significant digits, always with a point or an exponent and the f suffix.
std::string floatLiteral(float value);

// The whole data file: a comment, then one line {x, y, z, nx, ny, nz, u, v}, per vertex.
std::string modelSource(const Model& model);

}  // namespace kv::modelgen
