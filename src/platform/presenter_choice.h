#pragma once
// Which way a window shows its frames. SDL's accelerated renderer costs little on a real
// graphics processor; where OpenGL is only emulated in software (Mesa's llvmpipe,
// softpipe or swrast), or missing, it costs several times the processor time and memory
// of writing the pixels straight into the window, which is then the better way.
#include <optional>
#include <string>

namespace kv {

enum class Presenter {
    Renderer,     // SDL's renderer (scaled texture, vsync)
    Framebuffer,  // the window's own pixel memory, only changed parts sent
};

struct PresenterChoice {
    Presenter presenter = Presenter::Renderer;
    std::string reason;  // one line for the trace
};

// `renderDriver`: the player's SDL_RENDER_DRIVER (empty when not set), which always wins.
// `glRenderer`: the OpenGL renderer string, or nothing when no OpenGL context could be
// made; `probed` is false where no probe was made (the renderer is then kept).
PresenterChoice choosePresenter(const std::string& renderDriver, bool probed,
                                const std::optional<std::string>& glRenderer);

// The name of a presenter as the trace writes it.
const char* presenterName(Presenter p);

}  // namespace kv
