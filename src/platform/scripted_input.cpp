/*
 * Parses text input scripts into frame-stamped events and plays them back through the Input
 * interface. parseInputScript reads line by line, drops comments, turns each line into a
 * ScriptEvent and stable-sorts the events by frame. ScriptedInput walks that sorted list with a
 * cursor, applying every event whose frame the presented-frames callback has reached whenever a
 * keyboard or mouse read asks. Key and button states persist across reads, and mouse motion
 * accumulates until the next mouse read. A focus loss passes from the keyboard read that meets it
 * to takeFocusLost.
 */
#include "platform/scripted_input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace kv {
namespace {

// Splits on spaces, tabs and carriage returns, so a Windows line end leaves no '\r' on the last
// word; runs of separators make no empty words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts only a word that is wholly a number that fits in T: "12x", "" and "+3" fail, as does
// "-1" for uint64_t.
template <typename T>
std::optional<T> number(std::string_view s) {
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Lengths must agree; only ASCII letters ignore case, and every other byte must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Names are case-sensitive, and the numbers index the four-entry buttons_ array.
std::optional<int> buttonNumber(std::string_view name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    return std::nullopt;
}

// A frame's motion as one read gives it: at most what 32 bits hold, either way.
int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

class ScriptedInput final : public Input {
public:
    // apply stops at the first event still in the future, so events must be in frame order, as
    // parseInputScript leaves them.
    ScriptedInput(InputScript script, std::function<uint64_t()> presented)
        : events_(std::move(script.events)), presented_(std::move(presented)) {}

    void readKeyboard(KeyState& keys) override {
        apply();
        keys = keys_;
        // A loss is reported by takeFocusLost only between the keyboard read that saw it and the
        // next keyboard read, which overwrites a loss that was not taken.
        lostAtRead_ = lostSinceRead_;
        lostSinceRead_ = false;
    }

    // Gives the flag once and clears it, so a second call before the next keyboard read returns
    // false.
    bool takeFocusLost() override { return std::exchange(lostAtRead_, false); }

    void readMouse(MouseState& mouse) override {
        apply();
        mouse = MouseState{};
        // While released, the read gives a default MouseState, but buttons_ keeps the held buttons
        // for later reads.
        if (!acquired_) {
            dx_ = dy_ = 0;  // motion made while the mouse is released is dropped
            heldMotion_.clear();
            return;
        }
        // The sum is 64-bit; clamping holds it at the 32-bit limit instead of wrapping, so
        // 3000000000 reads as 2147483647.
        mouse.x = clampToInt32(dx_);
        mouse.y = clampToInt32(dy_);
        dx_ = dy_ = 0;
        mouse.buttons = buttons_;
    }

    // Motion made while the mouse was released is never read. Motion stamped with the
    // frame the mouse is taken back in belongs to the first read after it (a recording
    // writes the motion of that read so), even when the keyboard read that took the
    // mouse back met it first.
    void acquireMouse() override {
        // Held events never have a frame later than now, so this keeps only those stamped with the
        // current frame: at now 10, with motion held from frames 9 and 10, only frame 10's is
        // added.
        const uint64_t now = presented_();
        for (const ScriptEvent& e : heldMotion_) {
            if (e.frame < now) continue;
            dx_ += e.a;
            dy_ += e.b;
        }
        heldMotion_.clear();
        acquired_ = true;
    }
    void unacquireMouse() override { acquired_ = false; }

private:
    // Applies each event whose frame is at most the presented count exactly once, by moving next_
    // past it. Both reads call this, so whichever read comes first in a frame takes that frame's
    // events.
    void apply() {
        const uint64_t now = presented_();
        while (next_ < events_.size() && events_[next_].frame <= now) {
            const ScriptEvent& e = events_[next_++];
            switch (e.type) {
                case ScriptEvent::Type::Mouse:
                    if (acquired_) {
                        dx_ += e.a;
                        dy_ += e.b;
                    } else {
                        // Met by a keyboard read while released: acquireMouse decides.
                        heldMotion_.push_back(e);
                    }
                    break;
                // Here e.a comes from buttonNumber, either 0 or 1, which fits the four-entry
                // array.
                case ScriptEvent::Type::ButtonDown: buttons_[static_cast<size_t>(e.a)] = 0x80; break;
                case ScriptEvent::Type::ButtonUp: buttons_[static_cast<size_t>(e.a)] = 0; break;
                case ScriptEvent::Type::KeyDown: keys_[static_cast<size_t>(e.a)] = 0x80; break;
                case ScriptEvent::Type::KeyUp: keys_[static_cast<size_t>(e.a)] = 0; break;
                case ScriptEvent::Type::FocusLost: lostSinceRead_ = true; break;
            }
        }
    }

    std::vector<ScriptEvent> events_;
    std::function<uint64_t()> presented_;
    // Index of the first event not yet applied.
    size_t next_ = 0;
    KeyState keys_{};
    // An entry is 0x80 while its button is held and 0 otherwise, the same way keys_ is kept.
    std::array<uint8_t, 4> buttons_{};
    // Motion of the frame so far: wide enough that no script's lines can overflow it.
    int64_t dx_ = 0, dy_ = 0;
    std::vector<ScriptEvent> heldMotion_;  // met while released, not yet dropped
    bool acquired_ = false;
    bool lostSinceRead_ = false;  // a focus loss not yet seen by a keyboard read
    bool lostAtRead_ = false;     // seen by the last keyboard read, not yet taken
};

}  // namespace

// Named keys match in any case ("escape" gives Escape). A single letter in either case maps
// through scan::letters: 'q' becomes 'Q', index 16. Anything else, such as "Tab", gives nothing.
std::optional<int> scanCodeOfKey(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> named{{{"Escape", scan::Escape},
                                                                            {"Return", scan::Return},
                                                                            {"Backspace", scan::Backspace},
                                                                            {"Space", scan::Space},
                                                                            {"F1", scan::F1}}};
    for (const auto& [n, code] : named)
        if (equalsNoCase(n, name)) return code;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return scan::letters[static_cast<size_t>(c - 'A')];
    }
    return std::nullopt;
}

InputScript parseInputScript(std::string_view text) {
    InputScript script;
    size_t lineNo = 0;
    size_t pos = 0;
    // The <= lets a text with no final newline still have its last line read. The breaks stop
    // after the line that ends at the text's end: "a\n" reads "a", then an empty line, and stops,
    // and an empty text stops at once.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Everything after '#' is dropped, so "12 mouse 3 4 # nudge" keeps its event and a line
        // holding only a comment counts as blank.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Line numbers count from 1, blank and comment lines included.
        auto fail = [&](const std::string& why) -> ScriptError {
            return ScriptError("line " + std::to_string(lineNo) + ": " + why);
        };
        // A seed line carries no frame, and a later seed line replaces an earlier one.
        if (w[0] == "seed") {
            auto seed = w.size() == 2 ? number<uint64_t>(w[1]) : std::nullopt;
            if (!seed) throw fail("expected 'seed N'");
            script.seed = *seed;
            continue;
        }
        auto frame = number<uint64_t>(w[0]);
        if (!frame) throw fail("expected a frame number, found '" + std::string(w[0]) + "'");
        ScriptEvent e;
        e.frame = *frame;
        if (w.size() == 4 && w[1] == "mouse") {
            // Reading as int refuses motion outside int's range at parse time, with this message.
            auto dx = number<int>(w[2]), dy = number<int>(w[3]);
            if (!dx || !dy) throw fail("mouse motion needs two whole numbers");
            e.type = ScriptEvent::Type::Mouse;
            e.a = *dx;
            e.b = *dy;
        } else if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
            auto button = buttonNumber(w[2]);
            if (!button) throw fail("unknown mouse button '" + std::string(w[2]) + "' (left or right)");
            e.type = w[1] == "down" ? ScriptEvent::Type::ButtonDown : ScriptEvent::Type::ButtonUp;
            e.a = *button;
        } else if (w.size() == 4 && w[1] == "key" && (w[2] == "down" || w[2] == "up")) {
            auto code = scanCodeOfKey(w[3]);
            if (!code) throw fail("unknown key '" + std::string(w[3]) + "'");
            e.type = w[2] == "down" ? ScriptEvent::Type::KeyDown : ScriptEvent::Type::KeyUp;
            e.a = *code;
        } else if (w.size() == 3 && w[1] == "focus" && w[2] == "lost") {
            e.type = ScriptEvent::Type::FocusLost;
        } else {
            throw fail("unknown event '" + std::string(line) + "'");
        }
        script.events.push_back(e);
        if (end == text.size()) break;
    }
    // A stable sort keeps equal-frame events in their written order, so "5 key down A" followed by
    // "5 key up A" still ends with the key released.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::unique_ptr<Input> createScriptedInput(InputScript script, std::function<uint64_t()> presentedFrames) {
    return std::make_unique<ScriptedInput>(std::move(script), std::move(presentedFrames));
}

}  // namespace kv
