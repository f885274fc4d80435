// The level-selection screen: a grid of numbered level buttons in two alternative layouts (the
// gameplay settings name the one shown), a lock on every closed level, and Next, Back, Store
// and Products along the bottom. Each layout holds exactly as many buttons as the game has
// levels, so the screen can give every button its lock state.

#include <algorithm>
#include <string>

#include "content/scenes/MainMenuPanels.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "interface/tweens.h"
#include "menus/LevelSelectionButton.h"
#include "menus/SelectionSceneButtons.h"
#include "menus/SelectionScreenBackHandler.h"

namespace content {
namespace {

using engine::Color;

constexpr Color kLevelFace = Color::bytes(58, 96, 160);
constexpr Color kLockedFace = Color::bytes(92, 98, 112);  // the tint of a locked button, opaque
constexpr Color kPickedFrame = Color::bytes(255, 214, 90);

// How one layout lays its buttons out: columns of cells of `cell` canvas units, `gap` apart.
struct GridShape {
  const char* name;
  int columns;
  engine::Vec2 cell;  // canvas units
  float gap;          // canvas units
};

constexpr GridShape kLayouts[] = {
    {"LevelGrid", 5, {150, 110}, 28},  // big buttons, five to a row
    {"LevelStrip", 10, {96, 96}, 14},  // small buttons, ten to a row
};

// The style's padlock in the button's lower right corner, so the level's number stays readable.
engine::Object& lockPicture(engine::World& world, engine::Transform& parent) {
  engine::Object& lock = ui::icon(world, parent, ui::Icon::Lock, {1.0f, 0.0f}, {-6, 6}, 40).object();
  lock.setName("Lock");
  return lock;
}

// Level `index`'s button: it reports the pick to `controller`; its toggle in `group` shows the
// level picked.
engine::Object& levelButton(engine::World& world, engine::Transform& layout, int index, engine::Vec2 position,
                            engine::Vec2 size, engine::Object& controller, engine::ToggleGroup& group) {
  engine::Object& b =
      ui::element(world, "Level" + std::to_string(index + 1), layout, {0.5f, 0.5f}, position, size);
  ui::card(b, menu::kCardOpaque);  // the rim around the face
  engine::Object& frame = ui::element(world, "Picked", b.transform(), {0.5f, 0.5f}, {0, 0}, size);
  engine::Image& frameImage = ui::card(frame, kPickedFrame);
  frameImage.raycastTarget = false;
  engine::Object& face =
      ui::element(world, "Face", b.transform(), {0.5f, 0.5f}, {0, 0}, size - engine::Vec2{12, 12});
  engine::Image& faceImage = ui::panel(face, Color::white());
  faceImage.raycastTarget = false;
  ui::styleButton(world, face, Color::white());
  engine::Text& number = ui::label(ui::element(world, "Number", b.transform(), {0.5f, 0.5f}, {0, 0}, size),
                                   std::to_string(index + 1), static_cast<int>(size.y * 0.45f), menu::kInk);

  // The button comes first: it takes the taps (and keeps a locked level from being picked);
  // the toggle only shows which level is picked.
  auto* tap = b.addComponent<engine::Button>();
  tap->targetGraphic = &faceImage;
  tap->spriteState.pressedSprite = ui::picture(world, ui::Face::ButtonPressed);
  tap->spriteState.disabledSprite = ui::picture(world, ui::Face::ButtonDisabled);
  tap->colors.normalColor = kLevelFace;
  tap->colors.highlightedColor = Color::bytes(78, 122, 192);
  tap->colors.pressedColor = Color::bytes(40, 70, 124);
  tap->colors.disabledColor = kLockedFace;
  tap->onClick.bind(controller.ref(), "LevelDidSelected", engine::Value(index));
  auto* picked = b.addComponent<engine::Toggle>();
  picked->group = &group;
  picked->graphic = &frameImage;
  picked->colors.disabledColor = Color::white();  // the rim keeps its colour; the face shows the lock
  picked->setIsOn(index == 0, false);

  auto* level = b.addComponent<menus::LevelSelectionButton>();
  level->t = &number;
  level->Lock = lockPicture(world, b.transform());
  return b;
}

engine::Object& levelLayout(engine::World& world, engine::Transform& screen, const GridShape& shape,
                            int levels, engine::Object& controller) {
  const int columns = std::max(1, shape.columns);
  const int rows = std::max(1, (levels + columns - 1) / columns);
  const engine::Vec2 pitch = shape.cell + engine::Vec2{shape.gap, shape.gap};
  const engine::Vec2 extent{columns * pitch.x - shape.gap, rows * pitch.y - shape.gap};
  engine::Object& layout = ui::element(world, shape.name, screen, {0.5f, 0.5f}, {0, 10}, extent);
  auto* group = layout.addComponent<engine::ToggleGroup>();
  for (int i = 0; i < levels; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    // Rows read left to right, top to bottom; a short last row stays centred.
    const int inRow = std::min(columns, levels - row * columns);
    const engine::Vec2 position{(column - (inRow - 1) * 0.5f) * pitch.x, ((rows - 1) * 0.5f - row) * pitch.y};
    levelButton(world, layout.transform(), i, position, shape.cell, controller, *group);
  }
  return layout;
}

}  // namespace

void buildLevelSelectionScene(engine::World& world) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  menu::backdrop(world, canvas.transform());
  engine::Object& controller = world.createObject("LevelSelectionController");
  auto* levels = controller.addComponent<menus::SelectionSceneButtons>();
  controller.addComponent<menus::SelectionScreenBackHandler>();

  engine::Object& screen = ui::fullScreen(world, "Screen", canvas.transform());
  menu::translate(menu::title(world, screen.transform(), "CHOOSE A LEVEL"), "LEVELS_TITLE");

  const int count = core::TOLVGameplaySettings::getTotalNoOfLevels();
  levels->TotalLevels = count;
  for (const GridShape& shape : kLayouts)
    levels->LevelButtonStyleParents.emplace_back(
        levelLayout(world, screen.transform(), shape, count, controller));

  // Each button with its icon: back, the store's bag, the products' diamond, on to the ride.
  const struct {
    const char* name;
    engine::Vec2 anchor, position;
    engine::Color color;
    const char* caption;
    const char* operation;
    const char* key;
    ui::Icon icon;
  } kButtons[] = {
      {"Back", {0.0f, 0.0f}, {40, 40}, menu::kStop, "BACK", "BackButtonPress", "LEVELS_BACK", ui::Icon::Back},
      {"Store",
       {0.5f, 0.0f},
       {-128, 40},
       ui::style::kNeutral,
       "STORE",
       "StoreButtonPressed",
       "LEVELS_STORE",
       ui::Icon::Store},
      {"Products",
       {0.5f, 0.0f},
       {128, 40},
       ui::style::kNeutral,
       "PRODUCTS",
       "ProductsPurchaseButtonPressed",
       "LEVELS_PRODUCTS",
       ui::Icon::Diamonds},
      {"Next",
       {1.0f, 0.0f},
       {-40, 40},
       menu::kGo,
       "NEXT",
       "NextButtonPressed",
       "LEVELS_NEXT",
       ui::Icon::Play},
  };
  for (const auto& b : kButtons) {
    // The middle two a little wider, for their longer words; all of them fit a tablet's width.
    const engine::Vec2 size{b.anchor.x == 0.5f ? 236.0f : 210.0f, 90.0f};
    engine::Object& made = menu::button(world, screen.transform(), b.name, b.anchor, b.position, size,
                                        b.color, b.caption, &controller, b.operation);
    ui::withIcon(world, menu::translate(made, b.key), b.icon);
  }
  for (const char* name : {"Back", "Store", "Products", "Next"})
    if (engine::Transform* b = screen.transform().find(name))
      b->object().addComponent<interface::tweens>()->buttonTween = interface::Tweenbuttons::bringToDown;
  menu::addClickSounds(canvas);
}

}  // namespace content
