// Controls driven by the primary pointer, as a player would: buttons calling their bound
// operations, canvas groups that block them, toggle groups, sliders, drop-downs, input fields and
// the pointer events a joystick takes.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::test {
namespace {

// The receiver of bound calls, as a menu controller in the scene data would be.
class MenuController : public Component {
 public:
  int starts = 0;
  std::vector<float> volumes;
  std::vector<int> picks;
  std::vector<bool> sound;
  void StartGame() { ++starts; }
  void SetSound(bool on) { sound.push_back(on); }
  void SetVolume(float v) { volumes.push_back(v); }
  void PickQuality(int q) { picks.push_back(q); }
  static void reflect(Reflector<MenuController>& r) {
    r.operation("StartGame", &MenuController::StartGame)
        .operation("SetVolume", &MenuController::SetVolume)
        .operation("SetSound", &MenuController::SetSound)
        .operation("PickQuality", &MenuController::PickQuality);
  }
};

class Controls : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    controller = engine->world().createObject("menuController").addComponent<MenuController>();
  }
  Button& button(const std::string& name, Vec2 at, Object* parent = nullptr) {
    Image& img = image(name, at, {160, 60}, Color::white(), parent);
    Button* b = img.object().addComponent<Button>();
    b->onClick.bind(controller->object(), "StartGame");
    return *b;
  }
  MenuController* controller = nullptr;
};

TEST_F(Controls, PressAndReleaseOnAButtonCallsItsBoundOperationOnce) {
  Button& start = button("StartButton", {0, 0});
  int heard = 0;
  start.onClick.addListener([&] { ++heard; });
  frame();
  press(screen({10, 5}));
  EXPECT_EQ(controller->starts, 0) << "a click needs the release";
  EXPECT_EQ(start.state(), SelectionState::Pressed);
  release(screen({10, 5}));
  EXPECT_EQ(controller->starts, 1);
  EXPECT_EQ(heard, 1);
  frame();
  frame();
  EXPECT_EQ(controller->starts, 1) << "one click, one call";

  // A tap within one frame counts too; a release away from the button does not.
  engine->input().pointerMove(screen({0, 0}));
  engine->input().pointerDown(screen({0, 0}));
  engine->input().pointerUp(screen({0, 0}));
  frame();
  EXPECT_EQ(controller->starts, 2);
  press(screen({0, 0}));
  dragTo(screen({300, 200}));
  release(screen({300, 200}));
  EXPECT_EQ(controller->starts, 2);
}

struct BlockCase {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  bool buttonInteractable;
  bool coverOnTop;  // a full-screen panel drawn over the button
  bool clicks;
};

TEST_F(Controls, CanvasGroupsAndCoversDecideWhetherTheButtonHearsThePointer) {
  const BlockCase cases[] = {
      {"open group", true, true, true, false, true},
      {"group lets the pointer through", false, true, true, false, false},
      {"group not interactable", true, false, true, false, false},
      {"button not interactable", true, true, false, false, false},
      {"a cover on top takes the press", true, true, true, true, false},
  };
  for (const BlockCase& k : cases) {
    Object& panel = element("Panel", {0, 0}, {400, 300});
    CanvasGroup* group = panel.addComponent<CanvasGroup>();
    group->blocksRaycasts = k.blocksRaycasts;
    group->interactable = k.interactable;
    Button& b = button("PlayButton", {0, 0}, &panel);
    b.interactable = k.buttonInteractable;
    if (k.coverOnTop) image("Cover", {0, 0}, {800, 600}, Color{0, 0, 0, 0.5f});
    controller->starts = 0;
    frame();
    click(screen({0, 0}));
    EXPECT_EQ(controller->starts, k.clicks ? 1 : 0) << k.name;
    engine->world().destroy(panel);
    if (Object* cover = engine->world().find("Canvas/Cover")) engine->world().destroy(*cover);
    frame();
  }
}

TEST_F(Controls, ABindingToAMissingOperationIsLoggedAndTheOthersStillRun) {
  Button& b = button("StartButton", {0, 0});
  b.onClick.bindings().insert(b.onClick.bindings().begin(),
                              BoundCall{controller->object(), "NoSuchThing", {}});
  LogCapture log;
  frame();
  click(screen({0, 0}));
  EXPECT_EQ(controller->starts, 1);
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(Controls, ACopiedDialogsButtonCallsTheCopysOwnHandler) {
  // An exit dialog template: its "No" button is bound to the dialog's own handler.
  Object& dialog = element("ExitDialogue", {0, 0}, {400, 300});
  MenuController* handler = dialog.addComponent<MenuController>();
  Button& no = button("NoButton", {0, 0}, &dialog);
  no.onClick.removeAllBindings();
  no.onClick.bind(dialog, "StartGame");
  dialog.setActive(false);
  frame();

  Object* shown = engine->world().instantiate(dialog, &canvas->object().transform());
  ASSERT_NE(shown, nullptr);
  shown->setActive(true);
  frame();
  click(screen({0, 0}));
  EXPECT_EQ(shown->getComponent<MenuController>()->starts, 1);
  EXPECT_EQ(handler->starts, 0);
  EXPECT_EQ(controller->starts, 0);
}

TEST_F(Controls, AToggleGroupKeepsExactlyOneToggleOn) {
  Object& holder = element("Languages", {0, 0}, {600, 100});
  ToggleGroup* group = holder.addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> heard(3);
  for (int i = 0; i < 3; ++i) {
    Image& img = image("Toggle" + std::to_string(i), {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 60},
                       Color::white(), &holder);
    Toggle* t = img.object().addComponent<Toggle>();
    t->group = group;
    t->onValueChanged.addListener([&heard, i](bool on) { heard[static_cast<std::size_t>(i)].push_back(on); });
    toggles.push_back(t);
  }
  frame();  // the group starts: none was on, so the first one is
  frame();
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());

  click(screen({200, 0}));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(heard[2], std::vector<bool>{true});
  EXPECT_EQ(heard[0].back(), false);

  // Clicking the one that is on leaves it on; so does switching it off from code.
  click(screen({200, 0}));
  EXPECT_TRUE(toggles[2]->isOn());
  toggles[2]->setIsOn(false);
  EXPECT_TRUE(toggles[2]->isOn());

  // A group that allows none lets it go.
  group->allowSwitchOff = true;
  click(screen({200, 0}));
  EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(Controls, AToggleHandsItsNewStateToItsBinding) {
  Image& img = image("SoundToggle", {0, 0}, {100, 60});
  Toggle* t = img.object().addComponent<Toggle>();
  t->onValueChanged.bind(controller->object(), "SetSound");
  t->onValueChanged.bind(controller->object(), "StartGame", 7);  // its own argument: no flag handed over
  frame();
  click(screen({0, 0}));
  click(screen({0, 0}));
  EXPECT_EQ(controller->sound, (std::vector<bool>{true, false}));
  EXPECT_EQ(controller->starts, 2);
}

TEST_F(Controls, ASliderReportsTheValueUnderThePointer) {
  Image& track = image("VolumeSlider", {0, 0}, {400, 40});  // screen x 200 .. 600
  Slider* s = track.object().addComponent<Slider>();
  Object& fillArea = element("Fill Area", {0, 0}, {0, 0}, &track.object());
  fillArea.getComponent<RectTransform>()->stretch();
  Image& fill = image("Fill", {0, 0}, {0, 0}, Color::red(), &fillArea);
  s->fillRect = fill.object().getComponent<RectTransform>();
  s->minValue = 0;
  s->maxValue = 10;
  s->onValueChanged.bind(controller->object(), "SetVolume");
  frame();

  press({300, 300});
  EXPECT_NEAR(s->value(), 2.5f, 1e-4f);
  dragTo({500, 300});
  EXPECT_NEAR(s->value(), 7.5f, 1e-4f);
  dragTo({900, 300});  // past the end
  release({900, 300});
  EXPECT_FLOAT_EQ(s->value(), 10.0f);
  ASSERT_EQ(controller->volumes.size(), 3u);
  EXPECT_NEAR(controller->volumes[0], 2.5f, 1e-4f);
  frame();
  // The fill reaches the value.
  EXPECT_NEAR(fill.rectTransform()->screenRect().width, 400.0f, 0.01f);

  s->wholeNumbers = true;
  s->setValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  s->setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s->value(), 0.0f);
  frame();
  EXPECT_NEAR(fill.rectTransform()->screenRect().width, 0.0f, 0.01f);
  const std::size_t calls = controller->volumes.size();
  s->setValue(0.0f);  // no change, no call
  EXPECT_EQ(controller->volumes.size(), calls);
}

TEST_F(Controls, ADropdownOpensItsListAndReportsThePickedOption) {
  Image& box = image("QualityDropdown", {0, 100}, {200, 40});  // screen y 380 .. 420
  Dropdown* dd = box.object().addComponent<Dropdown>();
  dd->options = {"Low", "Medium", "High"};
  dd->itemHeight = 30;
  Text* caption = element("Label", {0, 0}, {200, 40}, &box.object()).addComponent<Text>();
  dd->captionText = caption;
  dd->onValueChanged.bind(controller->object(), "PickQuality");
  Button& behind = button("Behind", {0, 35});  // under the list's second row
  frame();
  EXPECT_EQ(caption->text, "Low");

  click(screen({0, 100}));
  EXPECT_TRUE(dd->isExpanded());
  // Rows below the box: Low 350 .. 380, Medium 320 .. 350, High 290 .. 320.
  click({400, 335});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(controller->picks, std::vector<int>{1});
  EXPECT_EQ(controller->starts, 0) << "the list was over the button";
  frame();
  EXPECT_EQ(caption->text, "Medium");

  // A press outside the open list only closes it.
  click(screen({0, 100}));
  click({100, 100});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 1);
  (void)behind;

  dd->setValue(7);  // past the options: the last one
  EXPECT_EQ(dd->value(), 2);
}

TEST_F(Controls, AnInputFieldTakesTypedTextWhileFocused) {
  Image& box = image("PlayerName", {0, 0}, {300, 40});
  InputField* field = box.object().addComponent<InputField>();
  Text* shown = element("Text", {0, 0}, {300, 40}, &box.object()).addComponent<Text>();
  field->textComponent = shown;
  field->characterLimit = 8;
  std::vector<std::string> ended;
  field->onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });
  frame();

  engine->input().addText("ignored");  // nothing focused yet
  frame();
  EXPECT_EQ(field->text(), "");

  EXPECT_FALSE(ui->wantsTextInput());
  click(screen({0, 0}));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ui->wantsTextInput());
  EXPECT_TRUE(engine->input().textEntryWanted()) << "the platform shows its keyboard";
  engine->input().addText("Zoë\x01\n");  // control characters are dropped
  frame();
  EXPECT_EQ(field->text(), "Zoë");
  EXPECT_EQ(shown->text, "Zoë|");
  engine->input().press(Key::Backspace);
  frame();
  engine->input().release(Key::Backspace);
  EXPECT_EQ(field->text(), "Zo");
  engine->input().addText("ey Lane Rider");
  frame();
  EXPECT_EQ(field->text(), "Zoey Lan") << "cut at the character limit";
  engine->input().press(Key::Return);
  frame();
  engine->input().release(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Zoey Lan"});
  EXPECT_FALSE(engine->input().textEntryWanted());
}

TEST_F(Controls, TransparentPartsOfAPictureLetThePointerThrough) {
  Button& behind = button("Behind", {0, 0});
  // A round button's picture: opaque on its left half only.
  auto picture = std::make_shared<Texture>(4, 4, Color::clear());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) picture->setPixel(x, y, Color::white());
  Image& round = image("RoundButton", {0, 0}, {100, 100});
  round.sprite = picture;
  round.alphaHitTestMinimumThreshold = 0.5f;
  frame();
  EXPECT_EQ(ui->raycast(screen({-25, 0})), &round.object());
  EXPECT_EQ(ui->raycast(screen({25, 0})), &behind.object());
  click(screen({25, 0}));
  EXPECT_EQ(controller->starts, 1);
  round.alphaHitTestMinimumThreshold = 0.0f;  // the whole rectangle takes the pointer
  frame();
  EXPECT_EQ(ui->raycast(screen({25, 0})), &round.object());
}

// A button whose states have pictures of their own shows the pressed picture while held, the
// disabled one while it cannot be used, and its own picture again after either; a state without
// a picture keeps the image's own.
TEST_F(Controls, AButtonShowsItsStatesPicturesAndItsOwnAgainAfter) {
  Button& start = button("StartButton", {0, 0});
  auto* face = start.object().getComponent<Image>();
  auto normal = std::make_shared<Texture>(2, 2, Color::white());
  auto pushed = std::make_shared<Texture>(2, 2, Color::bytes(100, 100, 100));
  auto greyed = std::make_shared<Texture>(2, 2, Color::bytes(50, 50, 50));
  face->sprite = normal;
  start.spriteState.pressedSprite = pushed;
  start.spriteState.disabledSprite = greyed;
  frame();
  EXPECT_EQ(face->sprite, normal);
  press(screen({10, 5}));
  frame();  // the look follows the press at the next layout
  EXPECT_EQ(face->sprite, pushed);
  engine->input().pointerMove(screen({12, 5}));  // held and moved a little: still pressed
  frame();
  EXPECT_EQ(face->sprite, pushed);
  release(screen({12, 5}));
  frame();
  EXPECT_EQ(face->sprite, normal);
  EXPECT_EQ(controller->starts, 1);

  start.interactable = false;
  frame();
  EXPECT_EQ(face->sprite, greyed);
  start.interactable = true;
  frame();
  EXPECT_EQ(face->sprite, normal);

  // No highlighted picture: the pointer over the button leaves the image's own picture, and a
  // picture code puts on the image between presses is the one that comes back.
  engine->input().pointerMove(screen({10, 5}));
  frame();
  EXPECT_EQ(face->sprite, normal);
  auto other = std::make_shared<Texture>(2, 2, Color::red());
  face->sprite = other;
  press(screen({10, 5}));
  release(screen({10, 5}));
  frame();
  EXPECT_EQ(face->sprite, other);
}

// A developer screen's text area in the immediate-mode GUI.
class NotesScreen : public Component {
 public:
  std::string notes = "Lap";
  int saves = 0;
  void onGUI() override {
    Gui* gui = Gui::of(*this);
    if (!gui) return;
    notes = gui->textArea({10, 10, 200, 30}, notes);  // from the top-left corner
    if (gui->button({10, 50, 100, 30}, "Save")) ++saves;
  }
};

TEST_F(Controls, AGuiTextAreaTakesTypedTextOnceClicked) {
  NotesScreen* screenComp = engine->world().createObject("Notes").addComponent<NotesScreen>();
  frame();
  engine->input().addText(" 1");
  frame();
  EXPECT_EQ(screenComp->notes, "Lap") << "not focused yet";
  click({50, kHeight - 20.0f});  // inside the text area: 20 px from the top
  EXPECT_TRUE(ui->wantsTextInput());
  engine->input().addText(" 2");
  frame();
  EXPECT_EQ(screenComp->notes, "Lap 2");
  engine->input().press(Key::Backspace);
  frame();
  engine->input().release(Key::Backspace);
  EXPECT_EQ(screenComp->notes, "Lap ");
  click({50, kHeight - 65.0f});  // the Save button; the text area loses the focus
  EXPECT_EQ(screenComp->saves, 1);
  EXPECT_FALSE(ui->wantsTextInput());
}

// A joystick: the press, each drag and the release, with the object under the pointer.
class Stick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  std::vector<std::string> events;
  void onPointerDown(PointerEvent& e) override {
    events.push_back("down " + (e.hovered ? e.hovered->name() : ""));
  }
  void onDrag(PointerEvent& e) override {
    events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
  }
  void onPointerUp(PointerEvent&) override { events.push_back("up"); }
};

TEST_F(Controls, PointerHandlersGetThePressEveryDragAndTheReleaseWhereverItIs) {
  Image& pad = image("JoystickBackground", {0, 0}, {200, 200});
  Stick* stick = pad.object().addComponent<Stick>();
  image("Stick", {0, 0}, {60, 60}, Color::white(), &pad.object());  // the knob, a child
  frame();
  press(screen({0, 0}));
  dragTo(screen({30, 0}));
  dragTo(screen({330, 0}));  // far outside: the drags still come
  frame();                   // no move, no drag
  release(screen({330, 0}));
  EXPECT_EQ(stick->events, (std::vector<std::string>{"down Stick", "drag 30", "drag 300", "up"}));
}

}  // namespace
}  // namespace engine::test
