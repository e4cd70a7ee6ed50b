// The four-lane span routines, for any processor the program is built for, and the
// choice between the widths.
#include "platform/soft3d_span_impl.h"

namespace kv::soft3d {

SpanFn pickSpan4(bool textured, bool blend, bool depthTest, bool depthWrite) {
    return pickSpanOfWidth<4>(textured, blend, depthTest, depthWrite);
}

SpanFn pickSpan(bool textured, bool blend, bool depthTest, bool depthWrite) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    constexpr bool wide = true;  // pickSpan8 answers for itself
#endif
    if (wide) {
        if (SpanFn f = pickSpan8(textured, blend, depthTest, depthWrite)) return f;
    }
    return pickSpan4(textured, blend, depthTest, depthWrite);
}

}  // namespace kv::soft3d
