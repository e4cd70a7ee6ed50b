/*
 * All sizes are fixed by the slot counts below, so the whole state is a plain value. A part can be
 * reset by assigning a default-constructed struct, as firstcome does for EffectState. Every index
 * into these arrays must stay below its slot count.
 */
#pragma once
// The one game state: every variable the game's procedures share, under the game's
// own names, grouped in plain structs by subsystem. Procedures read and write it
// directly; nothing here knows about devices.
#include <array>
#include <cstdint>
#include <string>

#include "assets/kinds.h"
#include "platform/rect.h"

namespace kv {

inline constexpr int ballSlots = 19;  // ball arrays [0..18]
inline constexpr int maxBallsInPlay = 16;
inline constexpr int shotSlots = 6;  // shots 2v and 2v + 1 form volley v
// Volley v uses shots 2v and 2v + 1, so volley 2 takes shots 4 and 5; 3 volleys of 2 shots fill
// the 6 shot slots.
inline constexpr int volleySlots = 3;
inline constexpr int brickSlots = 401;  // rect[0..400] per kind
inline constexpr int levelFlags = 26;   // levelDone / levelPassed [0..25]
// firstcome gives every slot a place, leftward in steps of 30, so the last one, slot 16, lands at
// x = 1024 - 30 - 480 = 514.
inline constexpr int lifeIconSlots = 17;
inline constexpr int titleCapsules = 23;
inline constexpr int cubeVertexCount = 24;
inline constexpr int gameOverVertexCount = 2592;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

// Position, normal and texture coordinates of a lit, textured vertex.
struct Vertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};

struct FlowState {
    bool running = false;
    bool paused = false;
    bool gameOverScreen = false;
    bool nameEntry = false;
    bool keysUp = false;
    std::string entryText;
    std::string previousEntryText;
    int tablePosition = 0;
    // Each start-up stage sets this before it runs, so a failure is reported with the text of the
    // stage that failed.
    std::string errorText;
};

struct ScoreState {
    int32_t score = 0;
    // Set by firstcome as eight zeros followed by the score's digits; scoreLength holds its
    // length.
    std::string scoreText;
    int scoreLength = 0;
    int lives = 0;
    std::array<Point, lifeIconSlots> lifeIconPos{};
    int level = 1;
    std::array<bool, levelFlags> levelDone{};
    std::array<bool, levelFlags> levelPassed{};
    int levelCleared = 0;
    bool skipLevel = false;
    int32_t idleFrames = 0;
};

struct FieldState {
    int fieldWidth = 0;
    int fieldHeight = 0;
    int capsuleWidth = 0;
    int capsuleHeight = 0;
    int batHeight = 0;
    int batLift = 0;
};

struct BatState {
    // The exact position; firstcome sets batRect.left from it by truncating to a whole number, for
    // example 467.0 gives 467.
    double batX = 0;
    int batWidth = 0;
    Rect batRect{};
    int batImage = 0;
    int batTick = 0;
    bool fireLatch = false;
    bool glueActive = false;
    int glueTimer = 0;
};

struct BallState {
    int ballCount = 1;
    // Parallel arrays, one entry for each of the 19 ball slots; a ball's values share its index
    // across all of them.
    std::array<double, ballSlots> ballX{}, ballY{}, ballDX{}, ballDY{}, ballSpeed{};
    std::array<bool, ballSlots> ballStuck{};
    std::array<double, ballSlots> stuckOffset{};
    int ballWidth = 15;
    int ballHeight = 15;
    double minSpeed = 3.5;
    double maxSpeed = 7;
    bool ballLaunched = false;
    float bounceRoll = 0;
    std::array<Rect, ballSlots> ballRect{};
};

struct ShotState {
    std::array<bool, shotSlots> shotAlive{};
    std::array<bool, volleySlots> volleyBusy{};
    int nextVolley = 0;
    std::array<double, volleySlots> volleyLeftX{}, volleyRightX{}, volleyY{};
    std::array<double, shotSlots> shotRise{}, shotSpeed{};
    std::array<Rect, shotSlots> shotRect{};
    bool gunActive = false, gunPlusActive = false, gunPending = false, gunPlusPending = false, gunPlusReady = false,
         gunPlusSpent = false;
};

// One list for each brick kind. Because last is -1 when a list is empty, a loop over rect[0..last]
// runs zero times on an empty list.
struct BrickList {
    std::array<Rect, brickSlots> rect{};
    int last = -1;  // highest live entry, -1 when empty
};

struct BrickState {
    std::array<BrickList, brickKindCount> bricks{};
    // A single flag array sized like one kind's list, not one array for each kind.
    std::array<bool, brickSlots> hiddenHit{};
};

// CapsuleState indexes these by kind. At game start the falling state, image, tick and fall are
// cleared for every kind except Wall.
struct CapsuleSlot {
    bool falling = false;
    double x = 0;
    double y = 0;
    double fall = 0;
    int image = 0;
    int tick = 0;
    Rect rect{};
};

struct CapsuleState {
    std::array<CapsuleSlot, capsuleKindCount> capsules{};
    double dropX = 0;
    double dropY = 0;
    double bonusRoll = 0;
};

struct EffectState {
    bool megaActive = false;
    int megaTimer = 0;
    float trailImage = 0;  // 9 x a random number; the trail picture is its nearest whole
    bool rainActive = false;
    int rainImage = 0, rainTimer = 0;
    bool hiddenShown = false;
    int hiddenShownTimer = 0;
    bool windActive = false;
    int windTimer = 0;
    bool excShown = false;
    int excImage = 0, excTimer = 0;
    bool thunderActive = false;
    int thunderImage = 0, thunderCycles = 0;
    bool wallDissolve = false;
    int wallDissolveTick = 0;
    int stallStage = 0;
    int seaImage = 0, seaTick = 0;
    bool slowTaken = false, fastTaken = false;
};

struct TitleState {
    // Six entries, with the names and the scores both kept as text and sharing an index.
    std::array<std::string, 6> bestName{};
    std::array<std::string, 6> bestScore{};
    std::string played;
    float tableAngle = 0;
    double modelAngle = 0;
    int titleFrame = 0;
    int textureIndex = 0;
    Vector3 modelScale{}, modelOffset{};
    std::array<float, titleCapsules> titleCapsuleX{}, titleCapsuleY{}, titleCapsuleDX{};
    std::array<int16_t, titleCapsules> titleCapsuleDY{};
    int titleImage = 0, titleTick = 0;
    std::array<Vertex, cubeVertexCount> cubeVertices{};
    std::array<Vertex, gameOverVertexCount> gameOverVertices{};
};

// Counters of the display and surface descriptions.
struct DeviceState {
    int32_t surfaceSet = 0;
};

// Game holds exactly one of these as `s`, and the procedures reach every subsystem through it.
struct GameState {
    FlowState flow;
    ScoreState score;
    FieldState field;
    BatState bat;
    BallState balls;
    ShotState shots;
    BrickState bricks;
    CapsuleState capsules;
    EffectState effects;
    TitleState title;
    DeviceState devices;
};

}  // namespace kv
