#pragma once
// The three coloured lights of the 3D screens.
#include <array>

#include "platform/soft3d.h"
#include "state/game.h"

namespace kv {

enum class LightType { Point = 1, Spot = 2, Directional = 3 };

// Every field of a light as the scene describes it. The device uses only the type's
// direction and the colours; position, range, attenuation and the cone are kept so the
// description stays complete.
struct LightRecord {
    LightType type = LightType::Point;
    Colour4 diffuse{}, specular{}, ambient{};
    Vec3 position{}, direction{};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

// The three lights in order. One record is filled three times: a field a light does
// not name keeps its value from the light before.
std::array<LightRecord, 3> titleLights();

// Sets lights 0, 1 and 2 of the 3D device from titleLights().
void Make_Lights(Game& g);

}  // namespace kv
