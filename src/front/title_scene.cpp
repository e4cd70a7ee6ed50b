#include "front/title_scene.h"

#include "assets/init_surfaces.h"

namespace kv {

// The 3D device, lights and models come with the front-end work; for now the scene
// set-up loads what the screens draw and starts their loop.
void Init3D(Game& g) {
    g.s.flow.errorText = textureMemoryErrorText;
    loadCapsuleFrames(g);
    g.s.flow.running = true;
    g.s.flow.errorText.clear();
}

void loadEndOfGameTexture(Game& g) {
    // Checked now so that a missing picture fails where the real texture load would.
    (void)loadSprite(*g.store, "fin", 256, 192, false);
}

}  // namespace kv
