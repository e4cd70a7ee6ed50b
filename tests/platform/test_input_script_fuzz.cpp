// Seeded fuzzing of input scripts: a script using every kind of line is damaged at
// random (characters changed, lines doubled, numbers pushed to their limits) and parsed;
// what parses is played through a scripted mouse and keyboard. A script is either
// refused with one line naming its line number or played without fault; under the
// sanitizer build any overflow ends the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "platform/scripted_input.h"

namespace kv {
namespace {

const std::string seedScript =
    "seed 12\n"
    "# a comment\n"
    "0 mouse 5 -3\n"
    "1 down left\n"
    "2 up left\n"
    "3 key down P\n"
    "3 mouse 2147483647 -2147483648\n"
    "3 mouse 2147483647 -2147483648\n"
    "4 key up p\n"
    "5 focus lost\n"
    "6 down right   # trailing comment\n"
    "7 up right\n"
    "8 key down Escape\n";

const char* const extremes[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "18446744073709551615",
                                "18446744073709551616", "0", "-0", "+5", "99999999999999999999999"};

std::string damage(std::string s, std::mt19937& rng) {
    auto pick = [&rng](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
    const int changes = 1 + static_cast<int>(rng() % 3);
    for (int c = 0; c < changes; ++c) {
        const size_t at = pick(s.size() + 1);
        switch (rng() % 5) {
            case 0: if (at < s.size()) s[at] = static_cast<char>(rng() % 128); break;
            case 1: s.insert(at, extremes[pick(std::size(extremes))]); break;
            case 2: s.erase(at, pick(8)); break;
            case 3: s.insert(at, s.substr(at, pick(60))); break;  // a stretch doubled
            default: s.insert(at, std::string(1, " \t\n#"[pick(4)])); break;
        }
    }
    return s;
}

TEST(InputScriptFuzz, DamagedScriptsAreRefusedByLineOrPlayWithoutFault) {
    std::mt19937 rng(31337);
    int parsed = 0, refused = 0, reads = 0;
    constexpr int tries = 20000;
    for (int i = 0; i < tries; ++i) {
        const std::string text = damage(seedScript, rng);
        InputScript script;
        try {
            script = parseInputScript(text);
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("line ", 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            ++refused;
            continue;
        }
        ++parsed;
        uint64_t frame = 0;
        auto input = createScriptedInput(script, [&frame] { return frame; });
        input->acquireMouse();
        KeyState keys;
        MouseState mouse;
        for (frame = 0; frame < 12; ++frame) {
            input->readKeyboard(keys);
            input->readMouse(mouse);
            input->takeFocusLost();
            if (frame == 6) input->unacquireMouse();
            if (frame == 8) input->acquireMouse();
            reads += 2;
        }
    }
    EXPECT_GT(parsed, 2000);
    EXPECT_GT(refused, 2000);
    std::printf("input scripts: %d tried, %d parsed and played (%d reads), %d refused\n", tries, parsed, reads,
                refused);
}

}  // namespace
}  // namespace kv
