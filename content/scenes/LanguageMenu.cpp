// The main menu's language bar: one entry per shipped language, the picked one underlined. It
// shows by itself half a second after the very first start, and from the Language button.
// An entry's click stores its index and code, switches, then marks its toggle (ResetLanguages);
// the bar's Close button hides it.

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "data/TranslationController.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace content::menu {
namespace {

struct MenuLanguage {
  const char* code;
  const char* key;  // its own name, the same in every sheet
};

// Menu order: the stored toggle index counts in it.
constexpr MenuLanguage kMenuLanguages[] = {{"EN", "LANG_EN"}, {"DE", "LANG_DE"}, {"ES", "LANG_ES"}};

}  // namespace

void languageBar(engine::World& world, engine::Transform& screen, engine::Object& controller) {
  auto* translation = controller.addComponent<data::TranslationController>();
  // Over a dimmed menu that takes the clicks: the choice is made here or the bar is closed.
  engine::Object& bar = ui::fullScreen(world, "TranslationBar", screen);
  ui::panel(bar, engine::Color::bytes(0, 0, 0, 150));
  engine::Object& card = ui::element(world, "Card", bar.transform(), {0.5f, 0.0f}, {0, 20}, {1000, 170});
  ui::card(card, kCardOpaque);
  translate(ui::label(ui::element(world, "Title", card.transform(), {0.5f, 1.0f}, {0, -12}, {900, 40}),
                      "Choose your language", 30, kGold),
            "MAIN_SELECT_LANGUAGE");

  engine::Object& content =
      ui::element(world, "LanguageContent", card.transform(), {0.5f, 0.0f}, {0, 20}, {900, 80});
  auto* group = content.addComponent<engine::ToggleGroup>();
  group->allowSwitchOff = true;  // nothing is marked until the stored choice is applied
  const int count = static_cast<int>(std::size(kMenuLanguages));
  for (int i = 0; i < count; ++i) {
    const MenuLanguage& language = kMenuLanguages[i];
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * 300.0f;
    engine::Object& entry =
        ui::element(world, language.code, content.transform(), {0.5f, 0.5f}, {x, 0}, {280, 80});
    engine::Object& mark = ui::element(world, "Check", entry.transform(), {0.5f, 0.0f}, {0, 4}, {200, 6});
    auto* toggle = entry.addComponent<engine::Toggle>();
    toggle->graphic = &ui::panel(mark, kGold);
    toggle->group = group;
    toggle->interactable = false;  // the entry's button below takes the click

    engine::Object& hit = button(world, entry.transform(), "Pick", {0.5f, 0.5f}, {0, 8}, {260, 62}, kCard,
                                 language.code, &controller, "TranslationSound");
    auto* click = hit.getComponent<engine::Button>();
    click->onClick.bindings().back().argument = engine::Value(i);
    click->onClick.bind(controller.ref(), "TranslationClick", engine::Value(std::string(language.code)));
    click->onClick.bind(controller.ref(), "ResetLanguages");
    translate(hit, language.key);
  }
  // A way out for a player happy with the language shown.
  translate(button(world, card.transform(), "Close", {1.0f, 1.0f}, {-12, -12}, {150, 46}, kStop, "CLOSE",
                   &controller, "HideTranslationBar"),
            "LANG_CLOSE");
  translation->TranslationBar = bar;
  translation->LanguageContentTrans = content;
  bar.setActive(false);
}

}  // namespace content::menu
