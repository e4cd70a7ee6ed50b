/*
 * Picks between SDL's renderer and writing straight into the window's pixels. The choice rests on
 * the player's render driver, whether a probe ran, and the OpenGL renderer string, and each
 * outcome comes with a one-line reason.
 */
#include "platform/presenter_choice.h"

#include <algorithm>
#include <cctype>

namespace kv {
namespace {

// Lowercases a copy, then looks for each name as a substring, so "Mesa LLVMpipe" matches
// "llvmpipe".
bool isSoftwareRasteriser(std::string renderer) {
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

const char* presenterName(Presenter p) {
    return p == Presenter::Framebuffer ? "framebuffer" : "renderer";
}

PresenterChoice choosePresenter(const std::string& renderDriver, bool probed,
                                const std::optional<std::string>& glRenderer) {
    // The checks run in this order, so a set driver wins even where no OpenGL context exists.
    if (!renderDriver.empty()) return {Presenter::Renderer, "SDL_RENDER_DRIVER=" + renderDriver};
    if (!probed) return {Presenter::Renderer, "no OpenGL probe on this system"};
    if (!glRenderer) return {Presenter::Framebuffer, "no OpenGL context"};
    if (isSoftwareRasteriser(*glRenderer))
        return {Presenter::Framebuffer, "OpenGL is a software rasteriser: " + *glRenderer};
    return {Presenter::Renderer, "OpenGL renderer: " + *glRenderer};
}

}  // namespace kv
