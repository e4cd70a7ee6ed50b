#pragma once
// What the player is told about the controls and the 23 capsules: the help page (F1),
// the README and the manual page all show these words, and the README's picture is
// drawn by drawCapsuleLegend from the capsules' own art.
#include <array>
#include <string_view>

#include "assets/kinds.h"
#include "assets/sprites.h"
#include "platform/text.h"

namespace kv {

struct ControlLine {
    std::string_view keys;
    std::string_view does;
};

inline constexpr std::array<ControlLine, 7> controlLegend{{
    {"Mouse", "move the bat"},
    {"Left button", "launch, let balls go, shoot"},
    {"P / G", "pause / go on"},
    {"F1", "this help (G goes on)"},
    {"M", "sound off / on"},
    {"Alt+Enter", "full desktop / window"},
    {"Escape", "quit"},
}};

struct CapsuleLine {
    CapsuleKind kind;
    std::string_view label;  // what the capsule's picture reads
    std::string_view does;
};

// Good news first, then the power-ups, then the harm, then the weather.
inline constexpr std::array<CapsuleLine, capsuleKindCount> capsuleLegend{{
    {Life, "1UP", "one more life"},
    {Long, "<->", "a longer bat"},
    {Glue, "GLU", "sticky bat: click to let the balls go"},
    {Slow, "SLO", "every ball at the lowest speed"},
    {Mphm, "SP-", "every ball a little slower"},
    {Ptsp, "+1K", "1000 points more"},
    {Big, "BIG", "bigger balls"},
    {Ballx2, "x2", "every ball splits in two"},
    {X, "x4", "every ball splits in four"},
    {Boa, "x16", "a lone ball splits in sixteen"},
    {Bonusgun, "GUN", "a gun on the bat: click to shoot"},
    {GunPlus, "G+", "one pair of shots through every brick"},
    {Mega, "MEG", "mega ball: breaks any brick for a while"},
    {Next, "NXT", "straight on to the next level"},
    {Wall, "WAL", "unbreakable bricks crumble one by one"},
    {Kills, "RIP", "lose a life"},
    {Short, ">-<", "a shorter bat"},
    {Small, "SML", "smaller balls"},
    {Goa, "FST", "every ball at the highest speed"},
    {Mphp, "SP+", "every ball a little faster"},
    {Ptsm, "-1K", "1000 points less"},
    {Wind, "WND", "wind: the falling capsules sway"},
    {Rainbonus, "RAIN", "rain, and hidden bricks show a while"},
}};

// The size of the legend's words, on the help page and in the README's picture.
inline constexpr int legendFontPoints = 17;

// The capsule legend in two columns, each line a capsule picture (frame `image`, scaled
// by 3/2) with its words beside it, top left at (x, y) and `width` wide. Returns the
// height it took.
int drawCapsuleLegend(Surface& target, int x, int y, int width, const Font& font,
                      const std::array<Frames10, capsuleKindCount>& frames, int image);

}  // namespace kv
