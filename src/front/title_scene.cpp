/*
 * Prepares the 3D scene for the title and end-of-game screens in Init3D. It loads the capsule
 * frames first, then builds the device with camera, material and lights, both models, the first
 * cube picture, the font and the capsule places. errorText is set before each stage, so a failure
 * ends the program with the text of the stage it was in. The device draws into the back buffer and
 * must exist before Make_Lights sets lights on it.
 */
#include "front/title_scene.h"

#include "front/lights.h"
#include "front/models.h"
#include "front/title_capsules.h"
#include "state/init_surfaces.h"
#include "state/shutdown.h"

namespace kv {
namespace {

constexpr int sceneLights = 3;

// Device, viewport, transforms, material, lights and render states.
void createDevice(Game& g) {
    Surface& back = g.display->backBuffer();
    g.device3d = std::make_unique<SoftDevice>(back);
    SoftDevice& dev = *g.device3d;
    dev.setViewport(Viewport{0, 0, screenWidth, screenHeight, 0.0f, 1.0f});
    dev.setTransform(TransformSlot::World, Matrix4::identity());
    dev.setTransform(TransformSlot::Projection, perspectiveFov(fieldOfView, nearPlane, farPlane));
    dev.setTransform(TransformSlot::View,
                     lookAtLeftHanded(MakeVector(0, 0, -cameraDistance), MakeVector(0, 0, 0), MakeVector(0, 1, 0)));
    Material m;
    m.diffuse = modelColour;
    m.ambient = modelColour;
    m.specular = Colour4{};
    m.emissive = Colour4{};
    m.power = 0;
    dev.setMaterial(m);
    dev.setAmbientLight(Colour4{});
    Make_Lights(g);
    // Enables the three slots that Make_Lights has just filled.
    for (int i = 0; i < sceneLights; ++i) dev.enableLight(i, true);
    // Gouraud shading, linear filtering, no culling and modulated alpha are what the
    // device always does; lighting, depth test and blending are switched here.
    RenderStates states;
    states.lighting = true;
    states.depthTest = true;
    states.alphaBlend = true;
    dev.setRenderStates(states);
    dev.setRenderTarget(back);
}

void loadFont(Game& g) {
    // The font is kept between scenes, so later calls keep the one already loaded.
    if (g.font) return;
    g.font = std::make_unique<Font>(g.store->require(pack::Kind::Font, "FONT"), screenFontPoints);
}

}  // namespace

Vec3 MakeVector(float x, float y, float z) {
    return Vec3{x, y, z};
}

void loadTitleTexture(Game& g, std::string_view name) {
    const Surface picture = loadSprite(*g.store, name, modelTextureSize, modelTextureSize, false);
    g.titleTexture = Texture::fromSurface(picture);
}

void loadEndOfGameTexture(Game& g) {
    loadTitleTexture(g, "fin");
}

void Init3D(Game& g) {
    try {
        g.s.flow.errorText = textureMemoryErrorText;
        loadCapsuleFrames(g);

        g.s.flow.errorText = deviceErrorText;
        createDevice(g);
        makeGameOverModel(g);
        makeCube(g);
        loadTitleTexture(g, "texture1");
        for (Frames10& frames : g.sprites.capsuleFrames)
            for (Surface& frame : frames) frame.setColourKey(true);  // black is the key
        g.s.title.modelScale = Vector3{0.5f, 0.5f, 0.5f};
        g.s.flow.running = true;

        loadFont(g);
        g.textColour = Rgb8{1, 1, 1};
        scatterTitleCapsules(g);
        // Cleared only when every step has succeeded.
        g.s.flow.errorText.clear();
    } catch (const ProgramExit&) {
        throw;
    } catch (const std::exception& e) {
        FINDUPROGRAMME(g, true, e.what());
    }
}

}  // namespace kv
