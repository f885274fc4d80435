/*
 * Builds the main screen's controls beside Play and wires them to the menu's components.
 * mainMenuControls is the way in: it puts handlers on the controller object, then makes the button
 * column, the name bar, the settings panel and the rating dialogue, in that order because later
 * siblings are drawn on top. Controls reach their handlers either by object and operation name,
 * where the string must match the handler, or through listeners that hold an ObjectRef and test it
 * before use. State that must outlast a hidden panel sits on the controller or its children.
 * addClickSounds is a separate pass for a finished tree, since it finds only the controls that
 * exist when it runs.
 */
#include "content/scenes/MainMenuPanels.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "content/sounds/RideSounds.h"
#include "engine/core/Object.h"
#include "engine/render/QualityLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "interface/DropBarController.h"
#include "interface/Motions.h"
#include "interface/UI_SlideIn.h"
#include "interface/tweens.h"
#include "menus/ButtonClickSound.h"
#include "menus/GuestController.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuHandler.h"
#include "menus/MixerVolume.h"
#include "menus/QualitySettingsDropDown.h"
#include "menus/SettingController.h"
#include "menus/SliderValueText.h"

namespace content::menu {
namespace {

using engine::Color;
using engine::Vec2;

engine::Object& card(engine::World& world, engine::Transform& parent, const std::string& name, Vec2 size) {
  engine::Object& c = ui::element(world, name, parent, {0.5f, 0.5f}, {0, 0}, size);
  ui::panel(c, kCardOpaque);
  return c;
}

// Anchored to the middle of the parent's top edge, so `at.y` is negative for anything below that
// edge. The text is returned so that the caller can pass it to translate.
engine::Text& caption(engine::World& world, engine::Transform& parent, const std::string& text, Vec2 at,
                      Vec2 size, int fontSize = 30,
                      engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  return ui::label(ui::element(world, "Caption", parent, {0.5f, 1.0f}, at, size), text, fontSize, kInk,
                   align);
}

// A volume slider in decibels (-80 silent .. 0 as recorded) with its value text.
template <typename Volume>
engine::Object& volumeRow(engine::World& world, engine::Transform& parent, engine::Object& holder,
                          const std::string& name, const std::string& label, const std::string& key,
                          float y) {
  // `Volume` must have a `Slide` member and answer to "SetValue" and "ResetToDefault", which are
  // bound by name and so are not checked when this compiles. `name` also names the helpers:
  // "MusicSlider" gives "MusicSliderVolume" and "MusicSliderValue".
  translate(caption(world, parent, label, {-200, y}, {260, 50}), key);
  engine::Object& track = ui::element(world, name, parent, {0.5f, 1.0f}, {90, y}, {300, 16});
  ui::panel(track, Color::bytes(20, 26, 40));
  // Starts with no width at the track's left edge; the slider gets it as fillRect below. Fill and
  // handle ignore the pointer so that a press lands on the track, which carries the slider.
  engine::Object& fill = ui::element(world, "Fill", track.transform(), {0.0f, 0.5f}, {0, 0}, {0, 16});
  ui::panel(fill, kGo).raycastTarget = false;
  engine::Object& handle = ui::element(world, "Handle", track.transform(), {0.0f, 0.5f}, {0, 0}, {28, 40});
  ui::panel(handle, kGold).raycastTarget = false;
  auto* slider = track.addComponent<engine::Slider>();
  slider->minValue = -80.0f;
  slider->maxValue = 0.0f;
  // Whole decibels from -80 to 0 give 81 positions, so one step is 300 / 80 = 3.75 units along the
  // track.
  slider->wholeNumbers = true;
  slider->fillRect = fill.getComponent<engine::RectTransform>();
  slider->handleRect = handle.getComponent<engine::RectTransform>();
  // On an object that is always there: the stored volume holds before the panel is first opened.
  engine::Object& volume = world.createObject(name + "Volume", &holder.transform());
  // The volume component and the slider point at each other: `Slide` lets the component reach the
  // slider, and the binding below brings changes back to it.
  volume.addComponent<Volume>()->Slide = slider;
  slider->onValueChanged.bind(volume.ref(), "SetValue");

  engine::Object& value = ui::element(world, name + "Value", parent, {0.5f, 1.0f}, {310, y}, {120, 50});
  auto& text = ui::label(value, "0 dB", 26, kGold);
  auto* shown = value.addComponent<menus::SliderValueText>();
  shown->Postfix = " dB";
  shown->T = &text;
  shown->SliderValue = slider;
  // The value text is written when shown; a change shows it again.
  slider->onValueChanged.addListener([v = engine::ObjectRef(value)](float) {
    // The listener belongs to the slider and may be called after the value object is gone, so it
    // holds a reference that can be tested and not a plain pointer.
    if (v) {
      // Off first, because switching on an object that is already on would change nothing and the
      // old number would stay.
      v->setActive(false);
      v->setActive(true);
    }
  });
  // The volume object and not the row's track, because the Defaults button binds its reset to it.
  return volume;
}

// Builds a dimmed full-screen panel with the card on it and returns it still active; the caller
// hides it once everything is wired. Components that must work while the panel is hidden go on
// `controller` or under it, the rest on the card's own widgets.
engine::Object& settingsPanel(engine::World& world, engine::Transform& screen, engine::Object& controller) {
  engine::Object& panel = ui::fullScreen(world, "SettingsPanel", screen);
  ui::panel(panel, Color::bytes(0, 0, 0, 150));
  engine::Object& box = card(world, panel.transform(), "SettingsCard", {760, 560});
  // On the card and not on the full-screen panel, so the dimmed background is not part of the
  // slide.
  box.addComponent<interface::UI_SlideIn>()->slideType = interface::SlideType::FromTop;
  translate(ui::label(ui::element(world, "Title", box.transform(), {0.5f, 1.0f}, {0, -40}, {700, 60}),
                      "Settings", 44, kGold),
            "SETTINGS_TITLE");

  // The sound switch: a toggle, on while the sound is on, with the speaker or the muted speaker
  // at its left and its caption showing the state.
  auto* settings = controller.addComponent<menus::SettingController>();
  engine::Object& sound =
      ui::element(world, "SoundSwitch", box.transform(), {0.5f, 1.0f}, {0, -120}, {320, 64});
  ui::panel(sound, kCard);
  auto* toggle = sound.addComponent<engine::Toggle>();
  toggle->onValueChanged.bind(controller.ref(), "SoundController");
  ui::styleButton(world, sound, kCard);
  settings->SoundToggle = toggle;
  auto* icons = sound.addComponent<menus::TogleHandler>();
  // The first pass fills OnOn with the speaker, the second OnOff with the muted one. Both icons
  // take the same spot, so they are meant to be shown one at a time.
  for (const auto& [name, icon, state] : {std::tuple{"SoundOnIcon", ui::Icon::Sound, true},
                                          std::tuple{"SoundOffIcon", ui::Icon::SoundOff, false}}) {
    engine::Object& o = ui::icon(world, sound.transform(), icon, {0.0f, 0.5f}, {14, 0}, 48).object();
    o.setName(name);
    (state ? icons->OnOn : icons->OnOff) = o;
  }
  // The two captions also share one place, shifted 24 units to the right to make room for the icon
  // at the left edge. SettingController receives both, as SOn and SOff.
  engine::Object& on =
      ui::element(world, "SoundOnLabel", sound.transform(), {0.5f, 0.5f}, {24, 0}, {260, 64});
  translate(ui::label(on, "Sound: ON", 30, kGo), "SOUND_ON");
  engine::Object& off =
      ui::element(world, "SoundOffLabel", sound.transform(), {0.5f, 0.5f}, {24, 0}, {260, 64});
  translate(ui::label(off, "Sound: OFF", 30, kStop), "SOUND_OFF");
  settings->SOn = on;
  settings->SOff = off;

  // The quality drop-down: the six levels, stored under "QualityLevel".
  translate(caption(world, box.transform(), "Quality", {-200, -200}, {260, 50}), "QUALITY");
  engine::Object& quality =
      ui::element(world, "QualityDropdown", box.transform(), {0.5f, 1.0f}, {120, -200}, {320, 56});
  ui::panel(quality, Color::bytes(236, 240, 248));
  engine::Text& qualityText = ui::label(
      ui::element(world, "Label", quality.transform(), {0.5f, 0.5f}, {0, 0}, {300, 56}), "", 28, kNight);
  auto* dropdown = quality.addComponent<engine::Dropdown>();
  // Options go in by level number, so an option's index is its quality level. Sorting or skipping
  // entries here would make a choice stand for another level.
  for (int level = 0; level < engine::kQualityLevelCount; ++level)
    dropdown->options.emplace_back(engine::qualityLevelName(level));
  dropdown->captionText = &qualityText;
  dropdown->itemHeight = 44.0f;
  dropdown->itemFontSize = 26;
  // Added once the list is filled, and on the drop-down's own object, where the binding below and
  // the Defaults button look for its operations.
  quality.addComponent<menus::QualitySettingsDropDown>();
  dropdown->onValueChanged.bind(quality.ref(), "SetValue");

  // The template argument picks the component that the slider drives. `controller` is passed as
  // the holder, so the volume object is not a child of the box and stays active when the panel is
  // hidden.
  engine::Object& music = volumeRow<menus::BackgroundMusicVolume>(
      world, box.transform(), controller, "MusicSlider", "Music", "MUSIC_VOLUME", -290);
  engine::Object& effects = volumeRow<menus::EffectsVolume>(
      world, box.transform(), controller, "EffectsSlider", "Effects", "EFFECTS_VOLUME", -370);

  engine::Object& reset = translate(
      button(world, box.transform(), "ResetSettings", {0.5f, 0.0f}, {-150, 60}, {260, 70}, kCard, "Defaults"),
      "RESET_DEFAULTS");
  // One click runs the three resets bound below, for the quality and both volumes. A new setting
  // that should follow this button needs its own line here.
  auto& resetClick = reset.getComponent<engine::Button>()->onClick;
  resetClick.bind(quality.ref(), "ResetToDefault");
  resetClick.bind(music.ref(), "ResetToDefault");
  resetClick.bind(effects.ref(), "ResetToDefault");
  engine::Object& close = translate(
      button(world, box.transform(), "CloseSettings", {0.5f, 0.0f}, {150, 60}, {260, 70}, kGo, "OK"), "OK");
  // Captures an ObjectRef by value because the listener outlives this function; the test covers a
  // panel that has been destroyed in the meantime.
  close.getComponent<engine::Button>()->onClick.addListener([p = engine::ObjectRef(panel)] {
    if (p) p->setActive(false);
  });
  return panel;
}

// The dialogue has no listeners of its own: both buttons call operations on `controller`, which is
// also given the returned object as RateusDialogue. The controller therefore needs its
// MainMenuButtons before this is of use.
engine::Object& rateUsDialogue(engine::World& world, engine::Transform& screen, engine::Object& controller) {
  engine::Object& dialogue = ui::fullScreen(world, "RateUsDialogue", screen);
  ui::panel(dialogue, Color::bytes(0, 0, 0, 150));
  engine::Object& box = card(world, dialogue.transform(), "RateUsCard", {640, 300});
  box.addComponent<interface::UI_SlideIn>()->slideType = interface::SlideType::FromBottom;
  translate(
      ui::label(ui::element(world, "RateUsQuestion", box.transform(), {0.5f, 1.0f}, {0, -70}, {600, 100}),
                "Enjoying the ride? Rate us!", 40, kGold),
      "RATE_US_QUESTION");
  translate(button(world, box.transform(), "RateNow", {0.5f, 0.0f}, {-150, 60}, {260, 80}, kGo, "Rate",
                   &controller, "RateUsButtonClick"),
            "RATE_US_YES");
  translate(button(world, box.transform(), "RateLater", {0.5f, 0.0f}, {150, 60}, {260, 80}, kCard, "Later",
                   &controller, "CloseRateUs"),
            "RATE_US_LATER");
  return dialogue;
}

// The player's name: a greeting at the top left and a side bar with the name entry, open on
// its own while the player is still "GUEST".
void nameBar(engine::World& world, engine::Transform& screen) {
  engine::Object& hello = ui::element(world, "HelloName", screen, {0.0f, 1.0f}, {40, -70}, {420, 50});
  auto& helloText = ui::label(hello, "", 30, kGold, engine::TextAnchor::MiddleLeft);
  // Only the text component is off and its object stays active, so enabling the component is
  // enough to show the greeting.
  helloText.setEnabled(false);

  // Narrow enough to stay clear of PLAY on a tablet's 4:3 screen.
  engine::Object& barRoot = ui::element(world, "NameBar", screen, {1.0f, 1.0f}, {-40, -230}, {300, 230});
  // The same size as its root, but a separate object: the root carries the controllers and stays
  // active, while this child is the part that is shown and hidden.
  engine::Object& bar = ui::element(world, "Bar", barRoot.transform(), {1.0f, 1.0f}, {0, 0}, {300, 230});
  ui::panel(bar, kCardOpaque);
  translate(ui::label(ui::element(world, "Ask", bar.transform(), {0.5f, 1.0f}, {0, -28}, {290, 44}),
                      "Your name, rider?", 26, kInk),
            "NAME_QUESTION");
  engine::Object& field = ui::element(world, "NameInput", bar.transform(), {0.5f, 0.5f}, {0, 0}, {270, 56});
  ui::panel(field, Color::bytes(236, 240, 248));
  engine::Text& typed = ui::label(
      ui::element(world, "Text", field.transform(), {0.5f, 0.5f}, {0, 0}, {250, 56}), "", 26, kNight);
  engine::Text& hint =
      ui::label(ui::element(world, "Placeholder", field.transform(), {0.5f, 0.5f}, {0, 0}, {250, 56}),
                "GUEST", 26, Color::bytes(120, 130, 150));
  auto* input = field.addComponent<engine::InputField>();
  // The typed text and the hint share one rectangle; the input field shows the hint only while
  // nothing has been entered.
  input->textComponent = &typed;
  input->placeholder = &hint;
  input->characterLimit = 16;
  // This button and the field's end-of-edit event below call the same operation on the bar's root,
  // so clicking OK and pressing Return take one path.
  translate(button(world, bar.transform(), "NameOk", {0.5f, 0.0f}, {0, 20}, {160, 56}, kGo, "OK", &barRoot,
                   "NameController"),
            "OK");
  auto* drop = barRoot.addComponent<interface::DropBarController>();
  drop->BarController = bar;

  // On the bar's object, after its controller: the bar is hidden at the start before the name
  // check opens it for a guest.
  auto* guest = barRoot.addComponent<menus::GuestController>();
  // The guest check gets both levels of the bar: NameField is the visible child, barController the
  // root that holds the DropBarController.
  guest->InputText = input;
  guest->HelloNameText = &helloText;
  guest->NameField = bar;
  guest->barController = barRoot;
  // Typing is done with Return too.
  input->onEndEdit.bind(barRoot.ref(), "NameController");
}

}  // namespace

// Covers `root` itself and everything below it. The walk does not ask whether an object is active,
// so controls in panels that are hidden at this moment, such as the settings, get their sound too.
void addClickSounds(engine::Object& root) {
  const engine::ClipHandle click = clickClip();
  std::vector<engine::Object*> controls;
  // A lambda cannot name itself, so it receives itself as `self`. The return type is written out
  // because the recursive call needs it before it could be deduced. Controls are only collected
  // here and get their components afterwards, so the tree is not changed during the walk.
  const auto visit = [&controls](auto& self, engine::Object& o) -> void {
    if (o.getComponent<engine::Button>() || o.getComponent<engine::Toggle>() ||
        o.getComponent<engine::Slider>() || o.getComponent<engine::Dropdown>())
      controls.push_back(&o);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i) self(self, o.transform().child(i)->object());
  };
  visit(visit, root);
  // Objects that already have the sound are passed over, so a second run over the same tree adds
  // no second click.
  for (engine::Object* o : controls)
    if (!o->getComponent<menus::ButtonClickSound>()) o->addComponent<menus::ButtonClickSound>()->Clip = click;
}

// Call it once for each controller, as a second call would add another set of handlers. The
// buttons become children of `screen` under the names in the table, and the scene later looks up
// "Classic" by that name.
void mainMenuControls(engine::World& world, engine::Transform& screen, engine::Object& controller) {
  auto* buttons = controller.addComponent<menus::MainMenuButtons>();
  buttons->MoreAppsAddress = "https://play.google.com/store/apps/developer?id=TOLV";
  buttons->RateUsAddress = "https://play.google.com/store/apps/details?id=com.tolv.bicycletrafficride";
  buttons->PrivacyPolicyAddress = "https://tolv.example/privacy";
  controller.addComponent<menus::MainMenuHandler>();

  // One row of the side column. `operation` must not be null: the loop reads its first character
  // to decide whether the button gets the controller as its target. Rows lie 72 units apart and
  // buttons are 62 high, which leaves gaps of 10, so a new row continues at -292.
  struct Side {
    const char* name;
    const char* caption;
    const char* key;
    const char* operation;
    float y;
  };
  // Down the left edge, within thumb reach and clear of the banner above and the hint below.
  const Side sides[] = {{"Store", "Store", "MAIN_STORE", "StoreButtonPressed", 140},
                        {"Products", "Products", "MAIN_PRODUCTS", "ProductsPurchaseButtonPressed", 68},
                        {"Settings", "Settings", "MAIN_SETTINGS", "", -4},
                        {"MoreGames", "More games", "MAIN_MORE_GAMES", "MoreAppsButtonClick", -76},
                        {"RateUs", "Rate us", "MAIN_RATE_US", "RateUsButtonClick", -148},
                        {"Classic", "Classic", "MAIN_CLASSIC", "", -220}};  // opened by the scene
  // Filled in by the loop and used without a test further down, so the table must keep a row named
  // "Settings".
  engine::Object* settingsButton = nullptr;
  for (const Side& s : sides) {
    engine::Object& b = translate(button(world, screen, s.name, {0.0f, 0.5f}, {40, s.y}, {240, 62}, kCard,
                                         s.caption, *s.operation ? &controller : nullptr, s.operation),
                                  s.key);
    b.addComponent<interface::tweens>()->buttonTween = interface::Tweenbuttons::slideToRightSide;
    // Compared as a string_view because == on two char pointers would compare addresses and not
    // the letters.
    if (std::string_view(s.name) == "Settings") settingsButton = &b;
  }
  // The panels come after the buttons: drawn over them.
  nameBar(world, screen);
  engine::Object& settings = settingsPanel(world, screen, controller);
  buttons->RateusDialogue = rateUsDialogue(world, screen, controller);
  // Added after the loop because the panel it opens does not exist while the buttons are being
  // made.
  settingsButton->getComponent<engine::Button>()->onClick.addListener([p = engine::ObjectRef(settings)] {
    if (p) p->setActive(true);
  });
  // Hides the panel with all its children, but not the two volume objects and the
  // SettingController, which live with the controller.
  settings.setActive(false);
}

}  // namespace content::menu
