#include "state/shutdown.h"

#include <cstdio>

#include "platform/message_box.h"

namespace kv {

void FINDUPROGRAMME(Game& g, bool failure, std::string_view cause) {
    if (g.display) g.display->releaseScreen();
    traceScreen(g, "desktop");
    if (g.input) g.input->unacquireMouse();
    if (!g.s.flow.errorText.empty()) {
        // Shown after the screen is given back, so the box appears on the desktop.
        showWarning(applicationTitle, g.s.flow.errorText + "\nSorry", !g.headless, g.errorHint);
        failure = true;
    }
    // The player's message first; then what failed, for a bug report.
    if (failure && !cause.empty()) {
        std::fprintf(stderr, "kelvarin: %.*s\n", static_cast<int>(cause.size()), cause.data());
        std::fflush(stderr);
    }
    if (g.trace) g.trace->flush();
    throw ProgramExit{failure ? 1 : 0};
}

}  // namespace kv
