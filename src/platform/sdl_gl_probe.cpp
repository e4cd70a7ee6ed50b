/*
 * Learns the OpenGL renderer string by making a hidden 16x16 OpenGL window and calling
 * glGetString, on Linux only. When video is not yet set up, the probe runs in a forked child that
 * answers through a pipe under a five-second limit; otherwise it runs in this process. Other
 * systems report that no probe was made.
 */
#include "platform/sdl_gl_probe.h"

#include <SDL.h>
#include <SDL_opengl.h>

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#endif

namespace kv {
namespace {

#if defined(__linux__)
// The probe itself, in whichever process runs it (only Linux asks).
std::optional<std::string> rendererHere() {
    // SDL counts subsystem initialisations, so a process that already had video keeps it after the
    // matching quit below.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    std::optional<std::string> renderer;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            using GetString = const GLubyte*(APIENTRY*)(GLenum);
            // glGetString is looked up through SDL once a context exists; a missing function or a
            // null string leaves the result empty.
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
            if (text) renderer = reinterpret_cast<const char*>(text);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return renderer;
}

// A driver that hangs is taken as no OpenGL after this long.
constexpr auto kProbeTimeout = std::chrono::seconds(5);

// The child writes '1' and the renderer string, or '0', and ends without running any of
// the parent's exit handlers.
GlProbe probeInChild() {
    int fds[2];
    // Without a pipe or a child, the probe runs here and is still reported as made.
    if (pipe2(fds, O_CLOEXEC) != 0) return {true, rendererHere()};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {true, rendererHere()};
    }
    if (child == 0) {
        close(fds[0]);
        const std::optional<std::string> renderer = rendererHere();
        const std::string message = renderer ? "1" + *renderer : "0";
        size_t sent = 0;
        while (sent < message.size()) {
            const ssize_t n = write(fds[1], message.data() + sent, message.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        // _exit skips the atexit handlers and stdio flushing that the child inherited from the
        // parent through fork.
        _exit(0);
    }
    close(fds[1]);
    std::string message;
    const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
    bool finished = false;
    while (!finished) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char chunk[256];
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of file means the child closed its end of the pipe by exiting; a read error is
        // treated the same way.
        if (n <= 0) finished = true;
        else message.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    // A child still running at the deadline is killed first, so the waitpid below cannot block.
    if (!finished) kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Anything but a complete message starting with '1' counts as no OpenGL: "0" or a timeout both
    // give nothing, while "1llvmpipe" gives "llvmpipe".
    if (!finished || message.empty() || message[0] != '1') return {true, std::nullopt};
    return {true, message.substr(1)};
}
#endif

}  // namespace

GlProbe probeOpenGl() {
#if defined(__linux__)
    // A child must not share this process's connection to the window system.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return probeInChild();
    return {true, rendererHere()};
#else
    return {};
#endif
}

}  // namespace kv
