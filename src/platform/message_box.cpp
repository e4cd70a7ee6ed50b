#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

namespace kv {

void showWarning(const std::string& title, const std::string& text, bool allowBox, const std::string& hint) {
    std::string err = text;
    if (!hint.empty()) {
        const size_t lineEnd = err.find('\n');
        err.insert(lineEnd == std::string::npos ? err.size() : lineEnd, "\n" + hint);
    }
    std::fprintf(stderr, "%s\n", err.c_str());
    std::fflush(stderr);
    if (!allowBox) return;
    // Without a display this fails at once; that is fine, the text is on stderr.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

}  // namespace kv
