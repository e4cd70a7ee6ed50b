#include "state/state_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "state/state_fields.h"

namespace kv {
namespace {

class JsonWriter {
public:
    std::string out;

    void value(bool b) { out += b ? "true" : "false"; }
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void value(T n) { out += std::to_string(n); }
    template <typename T>
    requires std::is_floating_point_v<T>
    void value(T d) {
        // JSON has no literal for NaN or infinity; parseJson reads this back as a null value, not
        // a number.
        if (!std::isfinite(d)) {
            out += "null";
            return;
        }
        std::array<char, 64> buf{};
        // to_chars without a precision gives the shortest text that reads back to the same value,
        // which fits well within 64 characters.
        auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), d);
        out.append(buf.data(), end);
    }
    void value(const std::string& s) {
        out += '"';
        for (unsigned char c : s) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20 || c >= 0x7f) {
                        // Bytes outside printable ASCII are written as code points 0..255.
                        char esc[8];
                        std::snprintf(esc, sizeof esc, "\\u%04x", c);
                        out += esc;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        }
        out += '"';
    }
    void value(const Rect& r) {
        out += '[';
        // The comma operator runs left to right, giving the order left, top, right, bottom.
        value(r.left), out += ',', value(r.top), out += ',', value(r.right), out += ',', value(r.bottom);
        out += ']';
    }
    void value(const Point& p) { out += '[', value(p.x), out += ',', value(p.y), out += ']'; }
    void value(const Vector3& p) { out += '[', value(p.x), out += ',', value(p.y), out += ',', value(p.z), out += ']'; }
    void value(const Vertex& p) {
        out += '[';
        const std::array<float, 8> f{p.x, p.y, p.z, p.nx, p.ny, p.nz, p.u, p.v};
        for (size_t i = 0; i < f.size(); ++i) {
            if (i) out += ',';
            value(f[i]);
        }
        out += ']';
    }
    void value(const std::array<BrickList, brickKindCount>& lists) {
        out += '{';
        for (size_t k = 0; k < lists.size(); ++k) {
            if (k) out += ',';
            out += '"', out += brickKindNames[k], out += "\":{\"last\":", value(lists[k].last), out += ",\"rect\":[";
            // Only rect[0] to rect[last] are written, so a last of -1 gives an empty array.
            for (int i = 0; i <= lists[k].last; ++i) {
                if (i) out += ',';
                value(lists[k].rect[static_cast<size_t>(i)]);
            }
            out += "]}";
        }
        out += '}';
    }
    template <typename T, size_t N>
    void value(const std::array<T, N>& a) {
        out += '[';
        for (size_t i = 0; i < N; ++i) {
            if (i) out += ',';
            value(a[i]);
        }
        out += ']';
    }

    // The capsule slots, each with the counter its animation runs on.
    void capsules(const GameState& s) {
        out += '{';
        for (size_t k = 0; k < capsuleKindCount; ++k) {
            if (k) out += ',';
            out += '"', out += capsuleKindNames[k], out += "\":{";
            bool firstMember = true;
            // For Rainbonus the "tick" member is the rain's rainTimer, which is also written as
            // the top-level "rainTimer".
            visitCapsuleSlot(s.capsules.capsules[k], capsuleTick(s, k), capsuleTickBounds(k),
                             [&](const char* member, const auto& field, const Bounds& = {}) {
                                 if (!firstMember) out += ',';
                                 firstMember = false;
                                 out += '"', out += member, out += "\":";
                                 value(field);
                             });
            out += '}';
        }
        out += '}';
    }

    template <typename T>
    void operator()(const char* name, const T& field, const Bounds& = {}) {
        // The first member opens the object; stateToJson writes the closing brace.
        out += first_ ? "{\n" : ",\n";
        first_ = false;
        out += "  \"", out += name, out += "\": ";
        // The capsule array is the only field routed through capsules(), which reads *state, so
        // state must be set before visitState runs.
        if constexpr (std::is_same_v<T, std::array<CapsuleSlot, capsuleKindCount>>)
            capsules(*state);
        else
            value(field);
    }

    const GameState* state = nullptr;

private:
    bool first_ = true;
};

}  // namespace

std::string stateToJson(const GameState& s) {
    JsonWriter w;
    w.state = &s;
    visitState(s, w);
    w.out += "\n}\n";
    return w.out;
}

}  // namespace kv
