#pragma once
// Asks the system which OpenGL renderer a window would get (platform-internal).
#include <optional>
#include <string>

namespace kv {

struct GlProbe {
    bool probed = false;                  // false where this system is not asked
    std::optional<std::string> renderer;  // the GL_RENDERER string; none without a context
};

// Makes a small hidden OpenGL window and reads its renderer string. On Linux this runs
// in a short-lived child process when SDL's video is not started yet, so that loading an
// emulated OpenGL (a large library) costs this process no memory.
GlProbe probeOpenGl();

}  // namespace kv
