// The scene set-up of the 3D screens and what one pass of each screen draws.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "assets/pack_writer.h"
#include "front/lights.h"
#include "front/main_loop.h"
#include "front/scene_draw.h"
#include "front/title_capsules.h"
#include "front/title_scene.h"
#include "test_screens_fixture.h"

namespace kv::test {
namespace {

TEST(SceneSetUp, LeavesTheDeviceReadyTheModelsBuiltAndTheLoopRunning) {
    ScreenFixture f;
    // Leftover values are set first, so the test can see Init3D clear errorText and set running
    // again.
    f.g.s.flow.errorText = "left over";
    f.g.s.flow.running = false;
    Init3D(f.g);
    ASSERT_TRUE(f.g.device3d);
    EXPECT_TRUE(f.g.s.flow.running);
    EXPECT_EQ(f.g.s.flow.errorText, "");
    // The device renders straight into the display's back buffer, which is checked by address.
    EXPECT_EQ(&f.g.device3d->renderTarget(), &f.display->backBuffer());
    const Viewport& vp = f.g.device3d->viewport();
    EXPECT_EQ(vp.width, 1024);
    EXPECT_EQ(vp.height, 768);
    EXPECT_EQ(f.g.titleTexture.width(), modelTextureSize);
    EXPECT_EQ(f.g.titleTexture.height(), modelTextureSize);
    EXPECT_FLOAT_EQ(f.g.s.title.modelScale.x, 0.5f);
    EXPECT_EQ(f.g.s.title.cubeVertices[0].x, -10.0f) << "the cube is built";
    // Index 2591 is the last of the 2592 vertices, so a non-zero z there shows that the last part
    // ran.
    EXPECT_NE(f.g.s.title.gameOverVertices[2591].z, 0.0f) << "the Game Over model is built to its last vertex";
    const RenderStates& st = f.g.device3d->renderStates();
    EXPECT_TRUE(st.lighting);
    EXPECT_TRUE(st.depthTest);
    EXPECT_TRUE(st.alphaBlend);
    // Lights 0 to 2 are on, and the next slot is off.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.g.device3d->lightEnabled(i)) << i;
    EXPECT_FALSE(f.g.device3d->lightEnabled(3));
    EXPECT_TRUE(f.g.sprites.capsuleFrames[Wall][9].colourKeyed());
    EXPECT_EQ(f.g.textColour.r, 1);
    ASSERT_TRUE(f.g.font);
}

TEST(SceneSetUp, RedBlueAndGreenLightsOnTheTranslucentWhiteMaterial) {
    ScreenFixture f;
    Init3D(f.g);
    // A normal facing straight into the first light gets all of its red and a third
    // of the blue and green ones; no ambient light; the material's alpha is 0.6.
    const float k = 1.0f / std::sqrt(3.0f);
    Vertex3D v;
    v.nx = k;
    v.ny = k;
    v.nz = -k;
    // With the light directions (-1,-1,1), (1,-1,1) and (-1,1,1) from SceneLights, the normal
    // (k,k,-k) has dot products with the reversed directions of 3k², (-1+1+1)k² and (1-1+1)k².
    // Since k² is 1/3, these are 1, 1/3 and 1/3 for red, blue and green.
    const Colour4 c = f.g.device3d->lightVertex(v);
    EXPECT_NEAR(c.r, 1.0f, 1e-5);
    EXPECT_NEAR(c.g, 1.0f / 3, 1e-5);
    EXPECT_NEAR(c.b, 1.0f / 3, 1e-5);
    EXPECT_NEAR(c.a, 0.6f, 1e-6);
    // Facing away from all three: black.
    v.nx = 0;
    v.ny = 0;
    v.nz = 1;
    const Colour4 back = f.g.device3d->lightVertex(v);
    // Every reversed direction has z = -k, so the dot product with (0,0,1) is negative for all
    // three lights and contributes no colour.
    EXPECT_EQ(back.r + back.g + back.b, 0.0f);
}

TEST(SceneLights, OneRecordFilledThreeTimes) {
    const auto lights = titleLights();
    struct Expect {
        Colour4 diffuse;
        Vec3 direction, position;
        float attenuation0, falloff, theta, phi;
    };
    // The first two records share a position, and only the third sets attenuation0, falloff and
    // the cone angles; theta and phi are 35 and 60 degrees times 3.14/180.
    const Expect expected[] = {
        {{1, 0, 0, 1}, {-1, -1, 1}, {20, 5, -20}, 0, 0, 0, 0},
        {{0, 0, 1, 1}, {1, -1, 1}, {20, 5, -20}, 0, 0, 0, 0},
        {{0, 1, 0, 1}, {-1, 1, 1}, {40, -40, -40}, 1, 1, 35 * 3.14f / 180, 60 * 3.14f / 180},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LightRecord& l = lights[i];
        const Expect& e = expected[i];
        // All three lights are Directional, even though position, range and attenuation are filled
        // in too.
        EXPECT_EQ(l.type, LightType::Directional);
        EXPECT_EQ(l.diffuse, e.diffuse);
        EXPECT_EQ(l.direction.x, e.direction.x);
        EXPECT_EQ(l.direction.y, e.direction.y);
        EXPECT_EQ(l.direction.z, e.direction.z);
        EXPECT_EQ(l.position.x, e.position.x);
        EXPECT_EQ(l.position.z, e.position.z);
        // Range, attenuation1 and attenuation2 are the same in every record.
        EXPECT_EQ(l.range, 100);
        EXPECT_EQ(l.attenuation0, e.attenuation0);
        EXPECT_FLOAT_EQ(l.attenuation1, 0.05f);
        EXPECT_EQ(l.attenuation2, 0);
        EXPECT_EQ(l.falloff, e.falloff);
        EXPECT_FLOAT_EQ(l.theta, e.theta);
        EXPECT_FLOAT_EQ(l.phi, e.phi);
        EXPECT_EQ(l.specular, Colour4{});
        EXPECT_EQ(l.ambient, Colour4{});
    }
}

// A pack with every entry of the game's pack but those named.
ResourceStore packWithout(std::initializer_list<std::string_view> left) {
    // Copies the kind, name and bytes of every entry not named, then packs them again in memory.
    std::vector<PackItem> items;
    const ResourceStore& full = screenPack();
    for (const ResourceEntry& e : full.entries()) {
        bool skip = false;
        // Becomes true once the entry's name matches any name in the list.
        for (std::string_view name : left) skip = skip || e.name == name;
        if (skip) continue;
        const auto bytes = full.bytes(e);
        items.push_back({e.kind, e.name, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    return ResourceStore::fromBytes(buildPack(items), "test pack");
}

struct FailureCase {
    const char* missing;
    const char* errorText;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << "without " << c.missing;
}

// Each row leaves out one resource and gives the error text Init3D must record before it exits.
const FailureCase failureCases[] = {
    {"wall3", "It seems that you are low in Video Memory. Can't load textures."},
    {"texture1", "Unable to create a Direct3d device."},
    {"FONT", "Unable to create a Direct3d device."},
};

class SceneFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SceneFailure, EndsTheProgramWithTheTextOfTheStepThatFailed) {
    ScreenFixture f;
    const ResourceStore store = packWithout({GetParam().missing});
    // Init3D reads from this reduced pack instead of the full one; the pack lives until the end of
    // the test.
    f.g.store = &store;
    try {
        Init3D(f.g);
        // Reached only if Init3D returns instead of throwing ProgramExit.
        FAIL() << "the set-up went on";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
    // errorText is checked after the catch, so it must be set before the exit is thrown.
    EXPECT_EQ(f.g.s.flow.errorText, GetParam().errorText);
}

INSTANTIATE_TEST_SUITE_P(Missing, SceneFailure, ::testing::ValuesIn(failureCases));

// True when some pixel of the rectangle differs from the background blue.
bool drawnIn(const Surface& s, int left, int top, int right, int bottom) {
    // The right and bottom edges are exclusive.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (s.at(x, y) != titleBlue) return true;
    return false;
}

TEST(TitlePass, DrawsCapsulesTableAndCubeOverTheBlue) {
    ScreenFixture f;
    Init3D(f.g);
    TitleState& t = f.g.s.title;
    // Six names and six scores give every table row, through the last score, something to draw.
    t.bestName = {"WUX", "VOB", "TUZ", "XAM", "DIX", "KEX"};
    t.bestScore = {"10000", "9000", "8000", "7000", "6000", "5000"};
    // Every capsule at rest in the top-left corner; the table at angle 0 after two passes.
    t.titleCapsuleX.fill(0);
    t.titleCapsuleY.fill(0);
    t.titleCapsuleDX.fill(0);
    t.titleCapsuleDY.fill(0);
    t.tableAngle = -0.04f;
    const uint64_t before = f.display->presentedFrames();
    titlePass(f.g);
    titlePass(f.g);
    EXPECT_EQ(f.display->presentedFrames(), before + 2) << "one flip per pass";
    EXPECT_TRUE(f.g.s.flow.running);
    // ASSERT is used because the pixel checks below assume exactly two passes of drawing.
    ASSERT_EQ(t.titleFrame, 2);
    const Surface& shown = f.display->frontBuffer();
    // The capsules all rest at (0,0) with zero speed, so the top-left corner must show them.
    EXPECT_TRUE(drawnIn(shown, 0, 0, 40, 20)) << "the capsules";
    EXPECT_TRUE(drawnIn(shown, 365, 180, 500, 210)) << "the table's heading";
    EXPECT_TRUE(drawnIn(shown, 465, 720, 600, 750)) << "the last score";
    // The cube, far away at (48.75, 50, 50), shows small at the upper right.
    EXPECT_NE(shown.at(824, 144), titleBlue);
    // Together with the cube check above, these regions confine drawing to the capsules, the table
    // and the small cube.
    EXPECT_FALSE(drawnIn(shown, 700, 300, 1024, 768)) << "below the cube: only blue";
    EXPECT_FALSE(drawnIn(shown, 20, 300, 300, 700)) << "left of the table: only blue";
}

TEST(TitlePass, TheLeftButtonStartsAGameAfterTheWipe) {
    ScreenFixture f;
    Init3D(f.g);
    // 0x80 on button 0 means the left button is held down.
    f.input.mouse.buttons[0] = 0x80;
    const uint64_t before = f.display->presentedFrames();
    titlePass(f.g);
    // The pass ends the title loop by clearing running.
    EXPECT_FALSE(f.g.s.flow.running);
    EXPECT_EQ(f.display->presentedFrames(), before + 1 + 54) << "the frame, then the box wipe";
}

TEST(TitlePass, TheTenthPictureIsDrawnOpaqueAndTheFirstBlendedAgain) {
    ScreenFixture f;
    Init3D(f.g);
    // Index 8 together with frame 501 makes this pass change the picture: per TitleTextures, index
    // 8 gives texture10, drawn opaque, and sets the index to -1.
    f.g.s.title.textureIndex = 8;
    f.g.s.title.titleFrame = 501;
    titlePass(f.g);
    EXPECT_FALSE(f.g.device3d->renderStates().alphaBlend);
    EXPECT_EQ(f.g.s.title.textureIndex, -1);
    EXPECT_NEAR(f.g.s.title.modelAngle, 119, 1e-9) << "set to 120, then turned";
    // The frame is put back to 501 so the second pass changes the picture again, from -1 to
    // texture1, with blending back on.
    f.g.s.title.titleFrame = 501;
    titlePass(f.g);
    EXPECT_TRUE(f.g.device3d->renderStates().alphaBlend);
    EXPECT_EQ(f.g.s.title.textureIndex, 0);
}

TEST(ModelWorld, ScaleTurnsThenOffset) {
    const Vector3 scale{2, 2, 2}, offset{1, 2, 3};
    // Without the y turn a point on the z axis stays in the y-z plane.
    const Vec4 p = transformPoint(Vec3{0, 0, 1}, modelWorld(scale, 90, offset, false));
    EXPECT_NEAR(p.x, 1, 1e-2);
    EXPECT_NEAR(p.y, 2 - 2, 1e-2);
    EXPECT_NEAR(p.z, 3, 1e-2);
    // With a zero offset, (1,0,0) is scaled to (2,0,0), goes through all three turns, and ends up
    // on the x axis again.
    const Vec4 q = transformPoint(Vec3{1, 0, 0}, modelWorld(scale, 90, Vector3{}, true));
    // x -> y by the z turn, y -> z by the x turn, z -> x by the y turn.
    EXPECT_NEAR(q.x, 2, 1e-2);
    EXPECT_NEAR(q.y, 0, 1e-2);
    EXPECT_NEAR(q.z, 0, 1e-2);
}

}  // namespace
}  // namespace kv::test
