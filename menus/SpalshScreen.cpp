/*
 * Two ways lead to the main menu, a timer set in start() and the pointer checked in update(), and
 * both end in loadMenuLevel().
 */
#include "menus/SpalshScreen.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweener.h"
#include "menus/TOLVApplication.h"

namespace menus {

void SpalshScreen::reflect(engine::Reflector<SpalshScreen>& r) {
  r.field("logo", &SpalshScreen::logo).operation("loadMenuLevel", &SpalshScreen::loadMenuLevel);
}

void SpalshScreen::start() {
  // Called by name, so the string has to match the operation registered in reflect(). The timer
  // runs even when there is no logo to fade.
  invoke("loadMenuLevel", kMenuDelay);
  if (logo)
    if (auto* tweener = engine().system<engine::Tweener>())
      tweener->fadeTo(*logo, 1.0f, {.duration = kLogoFade, .ease = engine::EaseType::Linear});
  engine().app().sleepTimeout = -1;  // never sleep
}

void SpalshScreen::update() {
  if (input().getMouseButton(0)) loadMenuLevel();
  if (input().getKey(engine::Key::Escape)) engine().quit();
}

void SpalshScreen::loadMenuLevel() { engine().scenes().load(TOLVApplication::kMainMenuScene); }

}  // namespace menus
