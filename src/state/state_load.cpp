/*
 * Checks a JSON document against a GameState and copies the variables it names into that state.
 * loadState first refuses a document that is not an object, or that has unknown or repeated
 * top-level names, or a bad ball size; only then does it write anything. It walks visitState a
 * second time and reads each named field through Reader's overloads into a copy, assigning the
 * copy only after the read succeeds. Capsule slots are skipped in that walk and read afterwards by
 * readCapsules, because the Rainbonus slot's tick is stored in effects.rainTimer. readStateFile
 * parses a file and runs loadState on a throwaway state, so a bad file is refused before any real
 * state is touched.
 */
#include "state/state_load.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>

#include "state/state_fields.h"

namespace kv {
namespace {

// The only values checkBallSize accepts for ballWidth and ballHeight.
constexpr int ballSizes[] = {10, 15, 18};

// Seventeen significant digits let any double round-trip, so a message shows the exact value read:
// 0.1 prints as 0.10000000000000001.
std::string numberText(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// Each read overload is picked by the type of the target field. Nested parts extend the path, as
// in "[2]" or ".last", so an error names the exact spot. Every failure throws through fail, so a
// read that returns has written its whole target.
class Reader {
public:
    // Reads `v` into `out` for the variable (or part) called `path`.
    void read(const JsonValue& v, bool& out, const std::string& path, const Bounds&) {
        // wrongKind never returns, so out is written only for a real boolean.
        if (v.type != JsonValue::Type::Bool) wrongKind(v, path, "true or false");
        out = v.boolean;
    }

    // The checks run in a fixed order: type, then whole number, then the range of T, then the
    // field's bounds, then its step. With step 5, the value 12 fails because fmod(12, 5) is 2, and
    // 3.5 fails earlier as not whole. bool is excluded here so it reaches its own overload.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void read(const JsonValue& v, T& out,
                                                                          const std::string& path,
                                                                          const Bounds& bounds) {
        if (v.type != JsonValue::Type::Number) wrongKind(v, path, "a whole number");
        if (std::trunc(v.number) != v.number) fail(path, "needs a whole number, not " + numberText(v.number));
        // The range of T is checked before the final static_cast, so the cast only sees values
        // that T can hold.
        within(v.number, static_cast<double>(std::numeric_limits<T>::min()),
               static_cast<double>(std::numeric_limits<T>::max()), path);
        within(v.number, bounds.lo, bounds.hi, path);
        // A step of 0 means the field has no step rule.
        if (bounds.step != 0 && std::fmod(v.number, bounds.step) != 0)
            fail(path, "must be a multiple of " + std::to_string(bounds.step) + ", not " + numberText(v.number));
        out = static_cast<T>(v.number);
    }

    template <typename T>
    requires std::is_floating_point_v<T>
    void read(const JsonValue& v, T& out, const std::string& path, const Bounds& bounds) {
        if (v.type != JsonValue::Type::Number) wrongKind(v, path, "a number");
        // lowest() is used rather than min(), because for floating types min() is the smallest
        // positive value and would reject every negative number.
        within(v.number, static_cast<double>(std::numeric_limits<T>::lowest()),
               static_cast<double>(std::numeric_limits<T>::max()), path);
        within(v.number, bounds.lo, bounds.hi, path);
        out = static_cast<T>(v.number);
    }

    void read(const JsonValue& v, std::string& out, const std::string& path, const Bounds&) {
        if (v.type != JsonValue::Type::String) wrongKind(v, path, "a string");
        out = v.text;
    }

    // The same bounds apply to all four coordinates. The comma operator runs the reads from left
    // to right, so the first bad coordinate is the one reported.
    void read(const JsonValue& v, Rect& out, const std::string& path, const Bounds& b) {
        const auto& e = fixedArray(v, path, 4, "[left, top, right, bottom]");
        read(e[0], out.left, path + "[0]", b), read(e[1], out.top, path + "[1]", b);
        read(e[2], out.right, path + "[2]", b), read(e[3], out.bottom, path + "[3]", b);
    }

    void read(const JsonValue& v, Point& out, const std::string& path, const Bounds& b) {
        const auto& e = fixedArray(v, path, 2, "[x, y]");
        read(e[0], out.x, path + "[0]", b), read(e[1], out.y, path + "[1]", b);
    }

    void read(const JsonValue& v, Vector3& out, const std::string& path, const Bounds& b) {
        const auto& e = fixedArray(v, path, 3, "[x, y, z]");
        read(e[0], out.x, path + "[0]", b), read(e[1], out.y, path + "[1]", b);
        read(e[2], out.z, path + "[2]", b);
    }

    // The pointer table lets a single loop read the eight floats in the same order as the form
    // named in the error.
    void read(const JsonValue& v, Vertex& out, const std::string& path, const Bounds& b) {
        const auto& e = fixedArray(v, path, 8, "[x, y, z, nx, ny, nz, u, v]");
        float* fields[] = {&out.x, &out.y, &out.z, &out.nx, &out.ny, &out.nz, &out.u, &out.v};
        for (size_t i = 0; i < 8; ++i) read(e[i], *fields[i], path + "[" + std::to_string(i) + "]", b);
    }

    // A shorter array sets only out[0] up to out[size-1] and leaves the rest as they were. Given 2
    // items for N = 4, out[2] and out[3] keep their old values. A longer array is refused.
    template <typename T, size_t N>
    void read(const JsonValue& v, std::array<T, N>& out, const std::string& path, const Bounds& bounds) {
        if (v.type != JsonValue::Type::Array) wrongKind(v, path, "an array");
        if (v.items.size() > N)
            fail(path, "has " + std::to_string(N) + " entries, not " + std::to_string(v.items.size()));
        for (size_t i = 0; i < v.items.size(); ++i)
            read(v.items[i], out[i], path + "[" + std::to_string(i) + "]", bounds);
    }

    // Members are keyed by name in brickKindNames and may come in any order. Kinds the object
    // leaves out keep their lists.
    void read(const JsonValue& v, std::array<BrickList, brickKindCount>& out, const std::string& path,
              const Bounds& rectBounds) {
        if (v.type != JsonValue::Type::Object) wrongKind(v, path, "an object keyed by brick kind");
        for (const auto& [kind, list] : v.members) {
            const size_t k = indexOf(brickKindNames, kind, path);
            readBrickList(list, out[k], path + "." + kind, rectBounds);
        }
    }

    // The capsule slots of `doc`'s "capsules", into `s` (the Rainbonus animation
    // counter is the rain's rainTimer). Returns the Rainbonus counter's value if given.
    std::optional<int> readCapsules(const JsonValue& v, GameState& s, const std::string& path) {
        if (v.type != JsonValue::Type::Object) wrongKind(v, path, "an object keyed by capsule kind");
        std::optional<int> rainTick;
        for (const auto& [kind, slot] : v.members) {
            const size_t k = indexOf(capsuleKindNames, kind, path);
            const bool given = readCapsule(slot, s, k, path + "." + kind);
            // The Rainbonus tick is written through capsuleTick into rainTimer, so its value is
            // read back from rainTimer.
            if (given && k == static_cast<size_t>(Rainbonus)) rainTick = s.effects.rainTimer;
        }
        return rainTick;
    }

    // Capsule slots are read by readCapsules, which also reaches the rain's counter.

    [[noreturn]] static void fail(const std::string& path, const std::string& what) {
        throw StateLoadError(path + ": " + what);
    }

private:
    [[noreturn]] static void wrongKind(const JsonValue& v, const std::string& path, std::string_view wanted) {
        fail(path, "needs " + std::string(wanted) + ", not " + std::string(describe(v.type)));
    }

    // The bounds are inclusive. A NaN fails both comparisons and is reported as out of bounds.
    static void within(double v, double lo, double hi, const std::string& path) {
        if (v >= lo && v <= hi) return;
        fail(path, numberText(v) + " is out of its bounds " + numberText(lo) + " to " + numberText(hi));
    }

    static const std::vector<JsonValue>& fixedArray(const JsonValue& v, const std::string& path, size_t n,
                                                    std::string_view form) {
        // Unlike std::array targets, these forms need exactly n items.
        if (v.type != JsonValue::Type::Array || v.items.size() != n) fail(path, "needs " + std::string(form));
        return v.items;
    }

    template <size_t N>
    static size_t indexOf(const std::array<std::string_view, N>& names, const std::string& name,
                          const std::string& path) {
        // The match is exact and case-sensitive. fail never returns, so the function needs no
        // return after the loop.
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return i;
        fail(path, "unknown kind '" + name + "'");
    }

    void readBrickList(const JsonValue& v, BrickList& out, const std::string& path, const Bounds& rectBounds) {
        if (v.type != JsonValue::Type::Object) wrongKind(v, path, "an object with \"last\" and \"rect\"");
        // The changes are built in a copy, so out is left unchanged if any check below throws.
        BrickList list = out;
        const JsonValue* last = nullptr;
        const JsonValue* rects = nullptr;
        for (const auto& [key, value] : v.members) {
            if (key == "last" && !last)
                last = &value;
            else if (key == "rect" && !rects)
                rects = &value;
            else
                fail(path, "unknown or repeated member '" + key + "'");
        }
        // "last" is checked against its own bounds, which are separate from the bounds on the
        // rectangles.
        if (last) read(*last, list.last, path + ".last", bounds::brickLast);
        if (rects) {
            read(*rects, list.rect, path + ".rect", rectBounds);
            // This is the count of given entries, minus one. If "rect" has 3 entries and "last" is
            // absent, last becomes 2. If "last" is 5, the read fails with '"last" is 5 but "rect"
            // has 3 entries'. An empty "rect" with no "last" sets last to -1.
            const int given = static_cast<int>(rects->items.size()) - 1;
            if (!last) list.last = given;
            if (list.last != given)
                fail(path, "\"last\" is " + std::to_string(list.last) + " but \"rect\" has " +
                               std::to_string(rects->items.size()) + " entries");
        }
        out = list;
    }

    // Returns whether the slot's animation counter was given.
    bool readCapsule(const JsonValue& v, GameState& s, size_t kind, const std::string& path) {
        if (v.type != JsonValue::Type::Object) wrongKind(v, path, "an object");
        // The slot and its tick are edited as copies and stored back only after every member has
        // passed.
        CapsuleSlot slot = s.capsules.capsules[kind];
        auto tick = capsuleTick(s, kind);
        // First any name given twice is refused. Then each name visitCapsuleSlot visits is erased,
        // so whatever is left in seen is not a field of the slot.
        std::set<std::string> seen;
        for (const auto& [key, value] : v.members)
            if (!seen.insert(key).second) fail(path, "member '" + key + "' given twice");
        visitCapsuleSlot(slot, tick, capsuleTickBounds(kind), [&](const char* name, auto& field, const Bounds& b = {}) {
            const JsonValue* member = v.member(name);
            if (member) read(*member, field, path + "." + name, b);
            seen.erase(name);
        });
        if (!seen.empty()) fail(path, "unknown member '" + *seen.begin() + "'");
        s.capsules.capsules[kind] = slot;
        const bool tickGiven = v.member("tick") != nullptr;
        // The tick is written back only when given, because for Rainbonus it is stored in
        // rainTimer.
        if (tickGiven) capsuleTick(s, kind) = tick;
        return tickGiven;
    }
};

// Ball sizes come in three steps only.
void checkBallSize(const JsonValue& doc, const char* name) {
    const JsonValue* v = doc.member(name);
    // An absent value or a value that is not a number is left for the Reader's own check to
    // report.
    if (!v || v->type != JsonValue::Type::Number) return;
    for (int size : ballSizes)
        if (v->number == size) return;
    // For example, 16 is refused with "must be 10, 15 or 18, not 16".
    Reader::fail(name, "must be 10, 15 or 18, not " + numberText(v->number));
}

}  // namespace

void loadState(GameState& s, const JsonValue& doc) {
    if (doc.type != JsonValue::Type::Object) throw StateLoadError("the state must be one JSON object");
    std::set<std::string, std::less<>> known;
    // This first walk only collects the field names; the fields themselves are not touched.
    visitState(s, [&](const char* name, auto&, const Bounds& = {}) { known.insert(name); });
    std::set<std::string> seen;
    for (const auto& [name, value] : doc.members) {
        if (!known.contains(name)) throw StateLoadError("unknown variable '" + name + "'");
        // The members of a JSON object are a sequence that can hold the same name twice, so
        // repeats are caught here.
        if (!seen.insert(name).second) throw StateLoadError("variable '" + name + "' is given twice");
    }
    // These checks, like the name checks above, run before any field is written, so failing them
    // leaves s unchanged.
    checkBallSize(doc, "ballWidth");
    checkBallSize(doc, "ballHeight");

    Reader reader;
    visitState(s, [&](const char* name, auto& field, const Bounds& bounds = {}) {
        using Field = std::remove_cvref_t<decltype(field)>;
        // The capsule array is skipped here and read after this walk, below.
        if constexpr (!std::is_same_v<Field, std::array<CapsuleSlot, capsuleKindCount>>) {
            const JsonValue* v = doc.member(name);
            if (!v) return;
            auto value = field;  // set whole, or not at all
            reader.read(*v, value, name, bounds);
            field = value;
        }
    });
    // The capsules last: the Rainbonus capsule's counter is rainTimer, which the file
    // may also give by its own name; the two must then agree.
    if (const JsonValue* capsules = doc.member("capsules")) {
        // This is rainTimer as the walk above left it, taken before readCapsules can overwrite it
        // through the Rainbonus tick.
        const int rainTimer = s.effects.rainTimer;
        const std::optional<int> rainTick = reader.readCapsules(*capsules, s, "capsules");
        // Both values must match only when both names are given. With rainTimer 4 and a Rainbonus
        // tick of 7, the message ends "7 and 4", and s.effects.rainTimer has already become 7.
        if (rainTick && doc.member("rainTimer") && *rainTick != rainTimer)
            throw StateLoadError("capsules.Rainbonus.tick is rainTimer, but the two differ: " +
                                 std::to_string(*rainTick) + " and " + std::to_string(rainTimer));
    }
}

JsonValue readStateFile(const std::string& path) {
    std::error_code ec;
    // Building the path from a u8string makes it read the path bytes as UTF-8.
    const auto file = std::filesystem::path(std::u8string(path.begin(), path.end()));
    std::ifstream in(file, std::ios::binary);
    // The error_code overload keeps is_directory from throwing. The directory check is needed
    // because an ifstream can open a directory on some systems.
    if (!in || std::filesystem::is_directory(file, ec)) throw StateLoadError("cannot read state file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        JsonValue doc = parseJson(text.str());
        // The trial load writes into a fresh state and then throws it away, so only the parsed
        // document is returned to the caller.
        auto scratch = std::make_unique<GameState>();
        loadState(*scratch, doc);
        return doc;
    } catch (const JsonError& e) {
        throw StateLoadError("state file '" + path + "': " + e.what());
    } catch (const StateLoadError& e) {
        throw StateLoadError("state file '" + path + "': " + e.what());
    }
}

}  // namespace kv
