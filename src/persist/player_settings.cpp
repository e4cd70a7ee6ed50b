/*
 * Reads and rewrites the plain-text player settings through one table of known keys. Each key
 * pairs a name with a reader that parses text into a PlayerSettings field and a writer that turns
 * the field back into text. parseSettings walks the lines over the defaults and skips unknown
 * keys; it throws SettingsFormatError, naming the line, for a malformed line or an out-of-bounds
 * value. updateSettingsText rewrites known-key lines in place, copies every other line as it is,
 * and appends the keys the old text lacked in table order. loadPlayerSettings and
 * savePlayerSettings wrap both around the file helpers and turn each SettingsError they catch into
 * a one-line note.
 */
#include "persist/player_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace kv {
namespace {

// knownKeys repeats these numbers in its bound texts, so a change to a bound must be made in both
// places.
constexpr int smallestWindowWidth = 256, smallestWindowHeight = 192;  // a quarter of the picture
constexpr int largestWindowSide = 16384;
// Window places run from -32767 to 32767, the range the placeKey bound text names.
constexpr int farthestWindowPlace = 32767;

// Only spaces, tabs and carriage returns are stripped, so CRLF files and indented lines read like
// plain ones; other whitespace stays part of the text.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts only the whole of s as a decimal int within [low, high]. from_chars refuses a leading
// '+' or space, overflow sets ec, and trailing text fails the end check. For example "12x" stops
// at 'x' and gives nothing, and "-5" with low 0 gives nothing.
std::optional<int> wholeNumber(std::string_view s, int low, int high) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || v < low || v > high) return std::nullopt;
    return v;
}

// Only these four exact lower-case words are accepted; "Yes" or "1" give nothing, which
// parseSettings reports as a bounds error.
std::optional<bool> yesNo(std::string_view s) {
    if (s == "yes" || s == "true") return true;
    if (s == "no" || s == "false") return false;
    return std::nullopt;
}

// Called on trimmed lines, so an indented '#' still marks a comment, and a blank line is handled
// the same way.
bool isComment(std::string_view line) { return line.empty() || line.front() == '#' || line.front() == ';'; }

// A line's key and value, when it is a `key = value` line.
struct KeyValue {
    std::string_view key, value;
};
// Splits at the first '=', so a value may itself hold '='. A line with no '=', or with nothing
// before it, gives nothing, which parseSettings reports as a malformed line.
std::optional<KeyValue> splitLine(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimmed(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, trimmed(line.substr(eq + 1))};
}

// One known key: how its value is read into the settings and written from them.
struct Key {
    std::string_view name;
    std::string_view bounds;  // for the error message
    // Stores a parsed value into its field; returns false and leaves the settings untouched when
    // the text is refused.
    std::function<bool(PlayerSettings&, std::string_view)> read;
    std::function<std::optional<std::string>(const PlayerSettings&)> write;  // nothing: no line
};

// Field is a pointer to a bool member. The reader writes through it only for a recognised word,
// and the writer always gives "yes" or "no".
template <typename Field>
Key boolKey(std::string_view name, Field field) {
    return {name, "yes or no",
            [field](PlayerSettings& s, std::string_view v) {
                const auto b = yesNo(v);
                if (b) s.*field = *b;
                return b.has_value();
            },
            [field](const PlayerSettings& s) -> std::optional<std::string> { return s.*field ? "yes" : "no"; }};
}

// low and high are captured by value in the reader; bounds is only shown in errors, so it must
// describe the same range.
Key numberKey(std::string_view name, std::string_view bounds, int low, int high, int PlayerSettings::*field) {
    return {name, bounds,
            [=](PlayerSettings& s, std::string_view v) {
                const auto n = wholeNumber(v, low, high);
                if (n) s.*field = *n;
                return n.has_value();
            },
            [=](const PlayerSettings& s) -> std::optional<std::string> { return std::to_string(s.*field); }};
}

// An empty optional means centred. "centred" or "centered" reads as nullopt, and nullopt is always
// written back as "centred".
Key placeKey(std::string_view name, std::optional<int> PlayerSettings::*field) {
    return {name, "a whole number from -32767 to 32767, or centred",
            [=](PlayerSettings& s, std::string_view v) {
                if (v == "centred" || v == "centered") {
                    s.*field = std::nullopt;
                    return true;
                }
                const auto n = wholeNumber(v, -farthestWindowPlace, farthestWindowPlace);
                if (n) s.*field = *n;
                return n.has_value();
            },
            [=](const PlayerSettings& s) -> std::optional<std::string> {
                return s.*field ? std::to_string(*(s.*field)) : "centred";
            }};
}

// Built once, on the first call. Its order is the order in which updateSettingsText appends
// missing keys. The names point into string literals, so the pointers findKey returns and the
// views in updateSettingsText's written list stay valid for the whole run.
const std::vector<Key>& knownKeys() {
    static const std::vector<Key> keys{
        boolKey("window", &PlayerSettings::window),
        numberKey("window-width", "a whole number from 256 to 16384", smallestWindowWidth, largestWindowSide,
                  &PlayerSettings::windowWidth),
        numberKey("window-height", "a whole number from 192 to 16384", smallestWindowHeight, largestWindowSide,
                  &PlayerSettings::windowHeight),
        placeKey("window-x", &PlayerSettings::windowX),
        placeKey("window-y", &PlayerSettings::windowY),
        boolKey("mute", &PlayerSettings::mute),
        numberKey("volume", "a whole number from 0 to 100", 0, 100, &PlayerSettings::volume),
        {"mouse-speed", "a number from 0.25 to 4",
         [](PlayerSettings& s, std::string_view v) {
             // Mouse speed needs its own reader because it takes a decimal fraction, kept as
             // thousandths, rather than a whole number.
             const auto n = parseMouseSpeed(v);
             if (n) s.mouseSpeed = *n;
             return n.has_value();
         },
         [](const PlayerSettings& s) -> std::optional<std::string> { return mouseSpeedText(s.mouseSpeed); }},
    };
    return keys;
}

// Linear search over the short table by exact, case-sensitive name.
const Key* findKey(std::string_view name) {
    for (const Key& k : knownKeys())
        if (k.name == name) return &k;
    return nullptr;
}

// Calls `onLine(text, lineNumber)` for each line, without its line end.
template <typename Fn>
void eachLine(std::string_view text, Fn onLine) {
    // Line numbers start at 1. The loop stops once pos reaches the end, so "a\nb" gives two lines,
    // "a\n" gives one, and an empty text gives none.
    size_t pos = 0, number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        onLine(text.substr(pos, end - pos), ++number);
        // When no '\n' was found, end + 1 steps one past the text, which ends the loop.
        pos = end + 1;
    }
}

}  // namespace

// Only fixed notation is read, so "1e0" is refused. The value is rounded to the nearest thousandth
// before the bounds check: "0.2496" becomes 250 and passes, while "0.2494" becomes 249 and fails.
std::optional<int> parseMouseSpeed(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const double thousandths = std::round(v * mouseSpeedUnit);
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!(thousandths >= slowestMouseSpeed && thousandths <= fastestMouseSpeed)) return std::nullopt;
    return static_cast<int>(thousandths);
}

std::optional<int> parseVolume(std::string_view text) { return wholeNumber(text, 0, 100); }

// Prints the whole part, then the thousandths digit by digit until nothing is left, so trailing
// zeros are dropped. For 1500: "1", rest 500, digit 100 adds '5', rest 0, giving "1.5". For 1050:
// '0', then '5', giving "1.05". For 2000: just "2".
std::string mouseSpeedText(int thousandths) {
    std::string text = std::to_string(thousandths / mouseSpeedUnit);
    int rest = thousandths % mouseSpeedUnit;
    if (rest == 0) return text;
    text += '.';
    for (int digit = mouseSpeedUnit / 10; rest != 0; digit /= 10) {
        text += static_cast<char>('0' + rest / digit);
        rest %= digit;
    }
    return text;
}

// Starts from the defaults, so a key absent from the text keeps its default, and a key given twice
// ends with its later value.
PlayerSettings parseSettings(std::string_view text) {
    PlayerSettings s;
    eachLine(text, [&](std::string_view raw, size_t number) {
        const std::string_view line = trimmed(raw);
        if (isComment(line)) return;
        // Built before the split so that both kinds of error can name the line.
        const std::string where = "line " + std::to_string(number) + ": ";
        const auto kv = splitLine(line);
        if (!kv) throw SettingsFormatError(where + "not a 'key = value' line");
        const Key* key = findKey(kv->key);
        if (!key) return;  // a key of another version, kept for it
        if (!key->read(s, kv->value))
            throw SettingsFormatError(where + std::string(key->name) + " needs " + std::string(key->bounds) +
                                      ", not '" + std::string(kv->value) + "'");
    });
    return s;
}

// Each known-key line becomes "name = value" with the current value. Comments, blank lines,
// malformed lines and unknown keys are copied unchanged. Every output line ends in '\n', and a
// known key that appears twice is rewritten both times.
std::string updateSettingsText(std::string_view old, const PlayerSettings& settings) {
    std::string out;
    std::vector<std::string_view> written;
    eachLine(old, [&](std::string_view raw, size_t) {
        const std::string_view line = trimmed(raw);
        const auto kv = isComment(line) ? std::nullopt : splitLine(line);
        const Key* key = kv ? findKey(kv->key) : nullptr;
        if (!key) {
            out.append(raw);
            out += '\n';
            return;
        }
        // A writer that gives nothing drops the line, yet the key still counts as written, so it
        // is not appended below.
        if (const auto value = key->write(settings)) out += std::string(key->name) + " = " + *value + '\n';
        written.push_back(key->name);
    });
    // Only a text that starts out empty gets this heading comment before the appended keys.
    if (old.empty()) out += "# Kelvarin's remembered settings (see the README for every key).\n";
    // Appends, in table order, the keys the old text never named; for an empty old text that is
    // every key.
    for (const Key& key : knownKeys()) {
        if (std::find(written.begin(), written.end(), key.name) != written.end()) continue;
        if (const auto value = key.write(settings)) out += std::string(key.name) + " = " + *value + '\n';
    }
    return out;
}

std::filesystem::path settingsFilePath() { return settingsFolder() / "settings.conf"; }

namespace {
// A settings file takes a few hundred bytes; what is far larger (or no regular file at
// all) is set aside like a damaged one, never read.
constexpr size_t largestSettingsFile = 1 << 20;

// The file's text; anything at its place that cannot be a settings file reads as damaged.
std::optional<std::string> readSettingsText(const std::filesystem::path& path) {
    // Turns DamagedFileError into SettingsFormatError, so an oversized or non-regular file is set
    // aside like a malformed one.
    try {
        return readFileIfPresent(path, largestSettingsFile);
    } catch (const DamagedFileError& e) {
        throw SettingsFormatError(e.what());
    }
}
}  // namespace

// parseSettings assigns loaded.settings only after it returns, so any failure leaves the defaults
// in place. SettingsFormatError derives from SettingsError and must be caught first, so the order
// of the catch clauses matters.
LoadedSettings loadPlayerSettings() {
    LoadedSettings loaded;
    // Declared outside the try so that the damaged-file note can name it.
    std::filesystem::path path;
    try {
        path = settingsFilePath();
        removeUnfinishedReplacements(path);  // left by a run killed while it wrote the file
        const auto text = readSettingsText(path);
        if (text) loaded.settings = parseSettings(*text);
    } catch (const SettingsFormatError& e) {
        loaded.note = "settings file " + displayPath(path) + " is damaged (" + e.what() + ")";
        // Moving the file aside can fail on its own; that SettingsError is folded into the note
        // rather than thrown.
        try {
            loaded.note += "; kept as " + displayPath(setAsideDamagedFile(path)) + ", defaults used";
        } catch (const SettingsError& moveFailure) {
            loaded.note += std::string("; defaults used (") + moveFailure.what() + ")";
        }
    } catch (const SettingsError& e) {
        loaded.note = std::string("settings not read, defaults used: ") + e.what();
    }
    return loaded;
}

// Re-reads and re-checks the file before writing, so lines changed outside the game while it ran
// are kept. A text that no longer parses is set aside, and a fresh file is written from empty.
std::string savePlayerSettings(const PlayerSettings& settings) {
    try {
        const std::filesystem::path path = settingsFilePath();
        std::string old;
        if (const auto text = readSettingsText(path)) {
            try {
                // Parsed only as a check; the result is dropped, and the old text goes to
                // updateSettingsText unchanged.
                parseSettings(*text);
                old = *text;
            } catch (const SettingsFormatError&) {
                setAsideDamagedFile(path);  // spoilt while the game ran: keep it, start afresh
            }
        }
        const std::string updated = updateSettingsText(old, settings);
        // When nothing differs, neither the folder nor the file is touched.
        if (updated == old) return {};
        // The folder may not exist yet on a first save.
        ensureFolder(settingsFolder());
        replaceFileAtomically(path, updated);
        return {};
    } catch (const SettingsError& e) {
        return std::string("settings not saved: ") + e.what();
    }
}

}  // namespace kv
