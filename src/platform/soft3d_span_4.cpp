// The four-lane span routines, for any processor the program is built for, and the
// choice between the widths.
#include "platform/soft3d_span_impl.h"

namespace kv::soft3d {

SpanFn pickSpan4(bool textured, bool blend, bool depthTest, bool depthWrite) {
    return pickSpanOfWidth<4>(textured, blend, depthTest, depthWrite);
}

int widestSpan() {
#if defined(__x86_64__)
    // Worked out once, on the first call. It is 16 only when the processor reports both AVX-512 F
    // and BW and the sixteen-lane routines were built (pickSpan16 is not nullptr). Otherwise it is
    // 8 on the same terms for AVX2, else 4.
    static const int widest = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                      pickSpan16(false, false, false, false)
                                  ? 16
                              : __builtin_cpu_supports("avx2") && pickSpan8(false, false, false, false) ? 8
                                                                                                        : 4;
    return widest;
#else
    return 4;
#endif
}

SpanFn pickSpan(bool textured, bool blend, bool depthTest, bool depthWrite) {
    // Any width other than 16 or 8 falls to the four-lane routines, which every build has.
    switch (widestSpan()) {
        case 16: return pickSpan16(textured, blend, depthTest, depthWrite);
        case 8: return pickSpan8(textured, blend, depthTest, depthWrite);
        default: return pickSpan4(textured, blend, depthTest, depthWrite);
    }
}

}  // namespace kv::soft3d
