// The sixteen-lane span routines. On x86-64 this file alone is compiled for AVX-512
// (see src/CMakeLists.txt); pickSpan asks for them only when the processor has it, so
// nothing here runs on one without it. Elsewhere this file offers none.
#include "platform/soft3d_span_impl.h"

namespace kv::soft3d {

#if defined(__AVX512F__) && defined(__AVX512BW__)
SpanFn pickSpan16(bool textured, bool blend, bool depthTest, bool depthWrite) {
    return pickSpanOfWidth<16>(textured, blend, depthTest, depthWrite);
}
#else
SpanFn pickSpan16(bool, bool, bool, bool) {
    return nullptr;
}
#endif

}  // namespace kv::soft3d
