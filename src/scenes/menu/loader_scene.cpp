/*
 * Shows the logo for a moment, asks for the menu's first sprites and then switches to the scene
 * "menu".
 */
#include "scenes/menu/loader_scene.h"

#include "engine/render/preload.h"
#include "scenes/kit/kit.h"
#include "scenes/menu/logo.h"
#include "scenes/menu/menu_frame.h"

namespace tharn {
namespace {

constexpr float kSecondsShown = 0.2f;

class LoadingScreen : public Component {
 public:
  void OnFirstFrame() override { StartRoutine(LoadMenu()); }

 private:
  Routine LoadMenu() {
    // What the menu shows first is read meanwhile.
    for (const char* name : {"backdrop/menu", "backdrop/fire", "icon/play", "sheet/Diana"}) {
      Preload(SpriteNamed(name));
    }
    // The delay is a fixed 0.2 real seconds and does not depend on how far the preloads have come.
    co_await RealSeconds(kSecondsShown);
    GetWorld().LoadScene("menu");
  }
};

}  // namespace

void BuildLoaderScene(Object& root) {
  BuildMenuCamera(root);
  BuildLogo(kit::Canvas(root, "Loader", kit::Layer::Page));
  root.Add<LoadingScreen>();
}

}  // namespace tharn
