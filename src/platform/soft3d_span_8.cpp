// The eight-lane span routines. On x86-64 this file alone is compiled for AVX2 (see
// src/CMakeLists.txt); pickSpan asks for them only when the processor has AVX2, so
// nothing here runs on one without it. Elsewhere this file offers none.
#include "platform/soft3d_span_impl.h"

namespace kv::soft3d {

#if defined(__AVX2__)
SpanFn pickSpan8(bool textured, bool blend, bool depthTest, bool depthWrite) {
    return pickSpanOfWidth<8>(textured, blend, depthTest, depthWrite);
}
#else
SpanFn pickSpan8(bool, bool, bool, bool) {
    return nullptr;
}
#endif

}  // namespace kv::soft3d
