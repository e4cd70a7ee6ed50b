// Seeded fuzzing of state files: every number a file may give, at its bounds and at
// random inside them, alone and several at once, loaded over a game in play that then
// runs frames with the mouse moving and clicking. A value is either refused with one
// line or played without fault; under the sanitizer build any overflow or bad access
// ends the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "levels/layouts.h"
#include "play/play_fixture.h"
#include "shell/frame_step.h"
#include "state/json_reader.h"
#include "state/state_fields.h"
#include "state/state_json.h"
#include "state/state_load.h"
#include "support/state_json.h"

namespace kv {
namespace {

struct Variable {
    std::string name;
    Bounds bounds;
};

// Every variable holding numbers, with its declared bounds.
std::vector<Variable> numericVariables() {
    std::vector<Variable> out;
    GameState s;
    visitState(s, [&](const char* name, auto&, const Bounds& b = Bounds{}) {
        if (b.lo <= b.hi) out.push_back({name, b});
    });
    return out;
}

// A game in play on level 1 with the real sprites, drawing into a headless display.
struct GameInPlay : test::PlayFixture {
    std::unique_ptr<Display> display = createHeadlessDisplay();
    GameInPlay() {
        g.display = display.get();
        g.sprites = test::packSprites();
        niveau1(g);
        g.s.flow.running = true;
    }
};

class StateFuzzer {
public:
    explicit StateFuzzer(uint32_t seed) : rng_(seed) {}

    // The dumped text of `v` with every number in it replaced: all by `pick` (0: the
    // lower bound, 1: the upper, 2: a random value between). Counters that other rules
    // tie to the rest of the value (a brick list's last, a capsule's picture) keep theirs.
    std::string valueText(const std::string& dumped, const Variable& v, int pick) {
        static const std::regex number(R"((\"(?:last|image|tick)\":)?(-?[0-9][0-9.eE+-]*))");
        std::string out;
        auto last = dumped.cbegin();
        for (auto it = std::sregex_iterator(dumped.begin(), dumped.end(), number); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            out.append(last, m[0].first);
            if (m[1].matched)
                out += m[0].str();
            else
                out += numberFor(v.bounds, m[2].str(), pick);
            last = m[0].second;
        }
        out.append(last, dumped.cend());
        return out;
    }

    int pick() { return static_cast<int>(rng_() % 3); }
    size_t index(size_t n) { return rng_() % n; }

private:
    std::string numberFor(const Bounds& b, const std::string& was, int pick) {
        const bool whole = was.find_first_of(".eE") == std::string::npos;
        double v = pick == 0 ? b.lo : pick == 1 ? b.hi : std::uniform_real_distribution<double>(b.lo, b.hi)(rng_);
        if (whole) v = pick == 0 ? std::ceil(v) : std::floor(v);
        if (b.step != 0) v = std::round(v / b.step) * b.step;
        std::ostringstream s;
        s.precision(17);
        s << v;
        return s.str();
    }

    std::mt19937 rng_;
};

struct Tally {
    int loaded = 0, refused = 0, frames = 0;
};

// Loads `json` over a fresh game in play and runs frames; a refusal must be one line.
void tryState(const std::string& json, Tally& tally, std::mt19937& rng) {
    GameInPlay f;
    try {
        loadState(f.g.s, parseJson(json));
    } catch (const StateLoadError& e) {
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        ++tally.refused;
        return;
    }
    ++tally.loaded;
    constexpr int framesPerState = 8;
    for (int frame = 0; frame < framesPerState && f.g.s.flow.running; ++frame) {
        f.mouse.move(static_cast<int>(rng() % 2001) - 1000);
        if (rng() % 4 == 0) f.mouse.press(); else f.mouse.release();
        try {
            blt(f.g);
        } catch (const ProgramExit&) {
            break;
        }
        ++tally.frames;
    }
}

TEST(StateFileFuzz, EveryNumberAtItsBoundsAndAtRandomPlaysWithoutFault) {
    const std::vector<Variable> variables = numericVariables();
    ASSERT_GT(variables.size(), 60u);
    GameInPlay reference;
    const std::string dump = stateToJson(reference.g.s);
    StateFuzzer fuzz(20240611);
    std::mt19937 rng(7);
    Tally tally;
    // Each variable alone at both bounds.
    for (const Variable& v : variables) {
        const std::string dumped = test::dumpedValue(dump, v.name).value_or("");
        ASSERT_FALSE(dumped.empty()) << v.name;
        for (int pick : {0, 1}) tryState("{\"" + v.name + "\": " + fuzz.valueText(dumped, v, pick) + "}", tally, rng);
    }
    // Several at once, at random.
    constexpr int mixedStates = 120;
    for (int i = 0; i < mixedStates; ++i) {
        std::string json = "{";
        const size_t count = 1 + fuzz.index(5);
        std::set<std::string> used;
        for (size_t k = 0; k < count; ++k) {
            const Variable& v = variables[fuzz.index(variables.size())];
            if (!used.insert(v.name).second) continue;
            if (json.size() > 1) json += ", ";
            json += "\"" + v.name + "\": " + fuzz.valueText(*test::dumpedValue(dump, v.name), v, fuzz.pick());
        }
        tryState(json + "}", tally, rng);
    }
    // Both outcomes must be reached for the run to mean anything.
    EXPECT_GT(tally.loaded, 100);
    EXPECT_GT(tally.frames, 500);
    RecordProperty("states", tally.loaded + tally.refused);
    RecordProperty("loaded", tally.loaded);
    RecordProperty("refused", tally.refused);
    RecordProperty("frames", tally.frames);
    std::printf("state files: %d tried, %d loaded and played for %d frames, %d refused\n",
                tally.loaded + tally.refused, tally.loaded, tally.frames, tally.refused);
}

// Values just outside the bounds are refused, each with its variable's name.
TEST(StateFileFuzz, ValuesPastTheBoundsAreRefusedByName) {
    GameInPlay reference;
    const std::string dump = stateToJson(reference.g.s);
    int refused = 0;
    for (Variable v : numericVariables()) {
        const std::string dumped = *test::dumpedValue(dump, v.name);
        for (bool above : {false, true}) {
            Variable past = v;
            const double outside = above ? v.bounds.hi + 1e6 : v.bounds.lo - 1e6;
            past.bounds = Bounds{outside, outside, 0};
            StateFuzzer fuzz(1);
            const std::string text = fuzz.valueText(dumped, past, 0);
            if (text == dumped) continue;  // only counters the fuzzer keeps
            auto g = std::make_unique<Game>();
            try {
                loadState(g->s, parseJson("{\"" + v.name + "\": " + text + "}"));
                ADD_FAILURE() << v.name << " took " << text;
            } catch (const StateLoadError& e) {
                EXPECT_NE(std::string(e.what()).find(v.name), std::string::npos) << e.what();
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 120);
}

}  // namespace
}  // namespace kv
