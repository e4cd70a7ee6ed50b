#pragma once
// The renderer presenter of a real window (platform-internal); createWindowDisplay picks
// it or the framebuffer presenter (framebuffer_display.h). `reason` says why, for the trace.
#include <memory>
#include <string>

#include "platform/display.h"

namespace kv {

std::unique_ptr<Display> createRendererDisplay(bool fullDesktop, const WindowPlace& place, std::string reason);

}  // namespace kv
