/*
 * Builds the three title lights as full records, then hands the device only diffuse, ambient and
 * direction; ambient is never set here and keeps its zero default.
 */
#include "front/lights.h"

#include "front/title_scene.h"

namespace kv {
namespace {

// Angles of the third light's cone, turned into radians with the game's 3.14 / 180.
constexpr float coneInner = 35.0f * 3.14f / 180.0f;
constexpr float coneOuter = 60.0f * 3.14f / 180.0f;
constexpr float lightRange = 100.0f;
constexpr float linearAttenuation = 0.05f;

}  // namespace

std::array<LightRecord, 3> titleLights() {
    std::array<LightRecord, 3> out{};
    LightRecord light;

    light.type = LightType::Directional;
    light.diffuse = Colour4{1, 0, 0, 1};
    light.direction = MakeVector(-1, -1, 1);
    light.position = MakeVector(20, 5, -20);
    light.range = lightRange;
    light.attenuation0 = 0;
    light.attenuation1 = linearAttenuation;
    light.attenuation2 = 0;
    light.falloff = 0;
    light.theta = 0;
    light.phi = 0;
    out[0] = light;

    // Light 1 is light 0 with another colour and direction: its type, position, range and
    // attenuation carry over.
    light.diffuse = Colour4{0, 0, 1, 1};
    light.direction = MakeVector(1, -1, 1);
    out[1] = light;

    // Light 2 stays Directional too, and only its position, constant attenuation and cone change;
    // the cone is 35 and 60 degrees, about 0.61 and 1.05 radians.
    light.diffuse = Colour4{0, 1, 0, 1};
    light.direction = MakeVector(-1, 1, 1);
    light.position = MakeVector(40, -40, -40);
    light.attenuation0 = 1;
    light.falloff = 1;
    light.theta = coneInner;
    light.phi = coneOuter;
    out[2] = light;
    return out;
}

void Make_Lights(Game& g) {
    const auto lights = titleLights();
    for (size_t i = 0; i < lights.size(); ++i) {
        DirectionalLight d;
        d.diffuse = lights[i].diffuse;
        d.ambient = lights[i].ambient;
        d.direction = lights[i].direction;
        // Each light's index in the array is its device slot, and createDevice enables those slots
        // after this call.
        g.device3d->setLight(static_cast<int>(i), d);
    }
}

}  // namespace kv
