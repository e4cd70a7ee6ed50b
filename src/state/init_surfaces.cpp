/*
 * Loads the game's sprite surfaces from the resource store, each at the size it is drawn.
 * loadSprite finds one bitmap by name, decodes it to w x h and sets its colour key; loadSeries
 * builds numbered frame series on top of it, and loadCapsuleSeries adds a capsule kind's prefix
 * and the field's capsule size. InitSurfaces loads everything with the key off in a fixed order,
 * sets the error text after the first few loads, then keys the surfaces in a second pass.
 * loadCapsuleFrames loads the capsule series again with the key already on, in the title scene's
 * order.
 */
#include "state/init_surfaces.h"

#include <string>

#include "platform/bitmap.h"

namespace kv {
namespace {

constexpr int gunBarrelWidth = 12, gunBarrelHeight = 28;
constexpr int thunderTile = 256;
constexpr int pauseWidth = 549, pauseHeight = 158;
constexpr int livesWidth = 27, livesHeight = 5;
constexpr int digitWidth = 17, digitHeight = 19;  // drawn upright from 19 x 17 bitmaps
constexpr int rainTile = 256;
constexpr int seaWidth = 64, seaHeight = 16;
constexpr int shotWidth = 5, shotHeight = 9;
constexpr int excWidth = 30, excHeight = 40;

// Resource name prefix of each capsule kind's ten frames, in kind order.
constexpr std::array<std::string_view, capsuleKindCount> capsulePrefix{
    "bonusgun", "ballx2", "gun+", "rainbonus", "x",    "boa",  "slow", "goa",  "big",  "small", "short", "long",
    "glue",     "kills",  "life", "mega",      "ptsp", "ptsm", "mphp", "mphm", "wind", "next",  "wall"};

// Order in which the in-game loader reads the twenty capsule series after the
// background and the other sprites.
constexpr std::array<CapsuleKind, 20> inGameCapsuleOrder{Bonusgun, Kills, Ballx2, GunPlus, Rainbonus, X,    Boa,
                                                         Slow,     Goa,   Big,    Small,   Long,      Glue, Short,
                                                         Mega,     Life,  Ptsp,   Ptsm,    Mphp,      Mphm};

// Order of the title scene's capsule loads.
constexpr std::array<CapsuleKind, capsuleKindCount> titleCapsuleOrder{
    Wall, Next,  Wind, Bonusgun, Kills, Ballx2, GunPlus, Rainbonus, X,    Boa,  Slow, Goa,
    Big,  Small, Long, Glue,     Short, Mega,   Life,    Ptsp,      Ptsm, Mphp, Mphm};

// Frame names are the prefix plus a 1-based index, so ten "thund" frames are "thund1" to
// "thund10".
template <size_t N>
void loadSeries(const ResourceStore& store, std::string_view prefix, std::array<Surface, N>& out, int w, int h,
                bool key) {
    // A missing frame throws from loadSprite, leaving the frames before it already replaced in
    // `out`.
    for (size_t i = 0; i < N; ++i) out[i] = loadSprite(store, std::string(prefix) + std::to_string(i + 1), w, h, key);
}

template <size_t N>
void keySeries(std::array<Surface, N>& frames) {
    for (Surface& s : frames) s.setColourKey(true);
}

// A capsule measure of zero or less falls back to 40 x 20, so capsuleWidth 0 and capsuleHeight 25
// give 40 x 25.
void loadCapsuleSeries(Game& g, CapsuleKind kind, bool key) {
    loadSeries(*g.store, capsulePrefix[static_cast<size_t>(kind)], g.sprites.capsuleFrames[static_cast<size_t>(kind)],
               g.s.field.capsuleWidth > 0 ? g.s.field.capsuleWidth : 40,
               g.s.field.capsuleHeight > 0 ? g.s.field.capsuleHeight : 20, key);
}

}  // namespace

// A missing name and a decode failure both end as GameError naming the resource; a BitmapError is
// rewrapped with the name in front of its message.
Surface loadSprite(const ResourceStore& store, std::string_view name, int w, int h, bool colourKey) {
    auto data = store.find(pack::Kind::Bitmap, name);
    if (!data) throw GameError("missing bitmap resource \"" + std::string(name) + "\"");
    try {
        Surface s = decodeBitmap(*data, w, h);
        s.setColourKey(colourKey);
        return s;
    } catch (const BitmapError& e) {
        throw GameError("bitmap \"" + std::string(name) + "\": " + e.what());
    }
}

void InitSurfaces(Game& g) {
    const ResourceStore& store = *g.store;
    Sprites& sp = g.sprites;
    const GameState& s = g.s;

    // These first loads run before the error text is set: a failure here ends the
    // program without a message.
    sp.gunBarrelLeft = loadSprite(store, "tirraq1", gunBarrelWidth, gunBarrelHeight, false);
    sp.gunBarrelRight = loadSprite(store, "tirraq12", gunBarrelWidth, gunBarrelHeight, false);
    sp.gunPlusBarrelLeft = loadSprite(store, "tirraq2", gunBarrelWidth, gunBarrelHeight, false);
    sp.gunPlusBarrelRight = loadSprite(store, "tirraq22", gunBarrelWidth, gunBarrelHeight, false);
    loadCapsuleSeries(g, Next, false);

    // Every load from here on runs with this text already set in the state.
    g.s.flow.errorText = lowVideoMemoryText;
    loadCapsuleSeries(g, Wind, false);
    loadSeries(store, "thund", sp.thunderFrames, thunderTile, thunderTile, false);
    // Sized from the state's playfield measures, so those must be set before this call.
    sp.background = loadSprite(store, "BACKGROUND", s.field.fieldWidth, s.field.fieldHeight, false);
    sp.pauseSprite = loadSprite(store, "pause", pauseWidth, pauseHeight, false);
    // The same "balle" bitmap is decoded three times: at the state's ball size and at fixed 18 and
    // 10 pixel squares.
    sp.ballSprite15 = loadSprite(store, "balle", s.balls.ballWidth, s.balls.ballHeight, false);
    sp.ballSprite18 = loadSprite(store, "balle", 18, 18, false);
    sp.ballSprite10 = loadSprite(store, "balle", 10, 10, false);
    // The entry keyed 90 is drawn at the state's current bat width, so with batWidth 100 the
    // frames under key 90 are 100 pixels wide.
    for (int width : batWidths) {
        const int w = width == 90 ? s.bat.batWidth : width;
        loadSeries(store, "RAQUET", sp.batFrames[width], w, s.field.batHeight, false);
    }
    constexpr std::array<std::string_view, brickKindCount> brickNames{
        "BRIQUE1", "BRIQUE2", "BRIQUE3", "BRIQUE4",          "BRIQUE5",
        "BRIQUE6", "BRIQUE7", "BRIQUE8", "BRIQUEincassable", "BRIQUEcachee"};
    // Bricks use the field's capsule measures directly, without the 40 x 20 fallback of the
    // capsule series.
    for (size_t k = 0; k < brickNames.size(); ++k)
        sp.brickSprite[k] = loadSprite(store, brickNames[k], s.field.capsuleWidth, s.field.capsuleHeight, false);
    sp.livesIcon = loadSprite(store, "VIES", livesWidth, livesHeight, false);
    // Digit resources are named by their decimal index: "0", "1", and so on.
    for (size_t d = 0; d < sp.digitSprite.size(); ++d)
        sp.digitSprite[d] = loadSprite(store, std::to_string(d), digitWidth, digitHeight, false);
    loadSeries(store, "pluie", sp.rainFrames, rainTile, rainTile, false);
    loadSeries(store, "trainee", sp.trailFrames15, 15, 15, false);
    loadSeries(store, "trainee", sp.trailFrames18, 18, 18, false);
    loadSeries(store, "trainee", sp.trailFrames10, 10, 10, false);
    loadSeries(store, "mer", sp.seaFrames, seaWidth, seaHeight, false);
    sp.shotSprite = loadSprite(store, "tir", shotWidth, shotHeight, false);

    // Black is transparent on every sprite but the background.
    for (Surface* one : {&sp.ballSprite15, &sp.ballSprite18, &sp.ballSprite10, &sp.gunBarrelLeft, &sp.gunBarrelRight,
                         &sp.gunPlusBarrelLeft, &sp.gunPlusBarrelRight, &sp.pauseSprite, &sp.shotSprite, &sp.livesIcon})
        one->setColourKey(true);
    keySeries(sp.seaFrames);
    // Every bat width's frame series gets the key, not only the widths loaded above.
    for (auto& [width, frames] : sp.batFrames) keySeries(frames);
    keySeries(sp.digitSprite);
    keySeries(sp.rainFrames);
    keySeries(sp.trailFrames15);
    keySeries(sp.trailFrames18);
    keySeries(sp.trailFrames10);
    keySeries(sp.brickSprite);

    // These series load after the keying pass above, so they are keyed separately just below;
    // Wind, Next and Wall are not in this order.
    for (CapsuleKind kind : inGameCapsuleOrder) loadCapsuleSeries(g, kind, false);
    loadSeries(store, "exc", sp.excFrames, excWidth, excHeight, false);
    keySeries(sp.excFrames);
    for (CapsuleKind kind : inGameCapsuleOrder) keySeries(sp.capsuleFrames[static_cast<size_t>(kind)]);
    // Wind and Next were loaded earlier, outside the in-game order, so they and the thunder frames
    // are keyed on their own.
    keySeries(sp.capsuleFrames[Wind]);
    keySeries(sp.thunderFrames);
    keySeries(sp.capsuleFrames[Next]);
}

void loadCapsuleFrames(Game& g) {
    // Keyed at load, unlike InitSurfaces; this covers all of titleCapsuleOrder, Wall included, and
    // replaces any surfaces loaded before.
    for (CapsuleKind kind : titleCapsuleOrder) loadCapsuleSeries(g, kind, true);
}

}  // namespace kv
