// Picks the presenter of a real window: SDL's renderer on a real graphics processor, the
// window's own pixel memory where OpenGL is emulated in software or missing.
#include <SDL.h>

#include "platform/display.h"
#include "platform/framebuffer_display.h"
#include "platform/presenter_choice.h"
#include "platform/sdl_displays.h"
#include "platform/sdl_gl_probe.h"

namespace kv {

std::unique_ptr<Display> createWindowDisplay(bool fullDesktop, const WindowPlace& place) {
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const std::string asked = driver ? driver : "";
    const GlProbe probe = asked.empty() ? probeOpenGl() : GlProbe{};
    PresenterChoice choice = choosePresenter(asked, probe.probed, probe.renderer);
    if (choice.presenter == Presenter::Framebuffer)
        return createFramebufferDisplay(fullDesktop, place, std::move(choice.reason));
    return createRendererDisplay(fullDesktop, place, std::move(choice.reason));
}

}  // namespace kv
