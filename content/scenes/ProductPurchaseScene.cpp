// The product screen: the packed products side by side, each in a cell with its icon, name,
// units per purchase, the count owned or the owned mark, and coin and diamond buttons with the
// prices; the balances at the top follow every purchase at once.

#include "content/scenes/MenuScenes.h"
#include "content/scenes/ProductIcons.h"
#include "content/scenes/UiKit.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "menus/ProductSceneHandler.h"
#include "shop/CoinsDiamondsDisplayCount.h"
#include "shop/ProductUI.h"
#include "shop/ProductsPurchaseHandler.h"

namespace content {
namespace {

using engine::Color;
const Color kCoinButton = Color::bytes(235, 170, 40);
const Color kDiamondButton = Color::bytes(60, 150, 235);
// Six cells of 172 with five gaps of 12 make 1092, the width of the "Products" row below. Change
// the cell width, the spacing and the row together; a seventh cell would already need 1276.
constexpr engine::Vec2 kCellSize{172, 360};  // six across a tablet's 4:3 screen

// White leaves the sprite's own colours as they are. The picture takes no raycasts, so a tap on a
// currency icon goes to the price button under it.
engine::Image& picture(engine::World& world, const std::string& name, engine::Transform& parent,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       std::shared_ptr<engine::Texture> sprite) {
  engine::Image& image = ui::panel(ui::element(world, name, parent, anchor, position, size), Color::white());
  image.sprite = std::move(sprite);
  image.raycastTarget = false;
  return image;
}

// A price button: the currency's icon and the price text beside it.
engine::Text& priceButton(engine::World& world, engine::Transform& cell, const std::string& name, float y,
                          Color color, std::shared_ptr<engine::Texture> currency, engine::ObjectRef& button) {
  engine::Object& b = ui::element(world, name, cell, {0.5f, 0.0f}, {0, y}, {166, 48});
  ui::panel(b, color);
  // No click is bound here. The function gives back two things for the cell's ProductUI: the
  // button object through `button` and the price text as its result.
  b.addComponent<engine::Button>();
  picture(world, "Currency", b.transform(), {0.0f, 0.5f}, {26, 0}, {34, 34}, std::move(currency));
  engine::Text& price = ui::label(
      ui::element(world, "Price", b.transform(), {0.5f, 0.5f}, {18, 0}, {110, 44}), "0", 26, menu::kInk);
  button = b;
  return price;
}

// The template of one cell, inactive: the handler copies it once per product.
engine::Object& productCell(engine::World& world, engine::Transform& parent) {
  engine::Object& cell = ui::element(world, "ProductCell", parent, {0.0f, 1.0f}, {0, 0}, kCellSize);
  ui::panel(cell, menu::kCard).raycastTarget = false;
  // The local `ui` hides the namespace only in expressions such as `ui->Icon`. Before `::` C++
  // looks for namespaces and types alone, so `ui::label` still means the UI kit.
  auto* ui = cell.addComponent<shop::ProductUI>();
  // The template belongs to no product yet, so it has no sprite; the pictures travel in the
  // handler's Products list.
  ui->Icon = &picture(world, "Icon", cell.transform(), {0.5f, 1.0f}, {0, -20}, {104, 104}, nullptr);
  ui->Name = &ui::label(ui::element(world, "Name", cell.transform(), {0.5f, 1.0f}, {0, -134}, {180, 60}), "",
                        24, menu::kInk);
  ui->Ammount = &ui::label(ui::element(world, "Ammount", cell.transform(), {1.0f, 1.0f}, {-8, -8}, {60, 30}),
                           "", 22, menu::kGold, engine::TextAnchor::MiddleRight);
  // The units a purchase adds, as "× 5" in the top right corner.
  ui::label(ui::element(world, "Times", cell.transform(), {1.0f, 1.0f}, {-36, -8}, {30, 30}), "×", 22,
            menu::kGold, engine::TextAnchor::MiddleRight);
  engine::Object& count = ui::element(world, "Count", cell.transform(), {0.0f, 1.0f}, {8, -8}, {56, 30});
  ui::panel(count, Color::bytes(46, 170, 90));
  ui->ConsumablePurchasedCount = &ui::label(count, "0", 22, menu::kInk);
  // The owned mark has the same anchor, offset and size as the coin button (70 up, 166 × 48), so
  // the two cover each other if both are shown. Move one and the other has to follow.
  engine::Object& owned = ui::element(world, "Owned", cell.transform(), {0.5f, 0.0f}, {0, 70}, {166, 48});
  ui::panel(owned, Color::bytes(46, 170, 90));
  ui::label(owned, "OWNED", 26, menu::kInk);
  ui->NonConsumablePurchasedImage = owned;
  engine::Object& once = ui::element(world, "OneTime", cell.transform(), {0.5f, 1.0f}, {0, -192}, {166, 26});
  ui::label(once, "one-time unlock", 18, Color::bytes(190, 200, 220));
  ui->NonConsumableLockedImage = once;
  ui->PriceInCoins = &priceButton(world, cell.transform(), "CoinPurchase", 70, kCoinButton, icons::coin(),
                                  ui->CoinPurchaseButton);
  // The price buttons are 48 high and 56 apart (14 and 70), which leaves a gap of 8 between them.
  ui->PriceInDiamonds = &priceButton(world, cell.transform(), "DiamondPurchase", 14, kDiamondButton,
                                     icons::diamond(), ui->DiamondPurchaseButton);
  ui->DebugStat =
      &ui::label(ui::element(world, "DebugStat", cell.transform(), {0.5f, 0.0f}, {0, -18}, {190, 20}), "", 12,
                 Color::bytes(120, 130, 150));
  ui->DebugStat->object().setActive(false);  // for developers; the cell reads without it
  // Switched off last, once the parts are built and ProductUI's fields point at them.
  cell.setActive(false);
  return cell;
}

// The balances at the top right: coins and diamonds, re-read every frame.
void balances(engine::World& world, engine::Transform& screen) {
  engine::Object& bar =
      ui::element(world, "Balances", screen, {1.0f, 1.0f}, {-16, -150}, {330, 56});  // under the title
  ui::panel(bar, menu::kCard);
  auto* display = bar.addComponent<shop::CoinsDiamondsDisplayCount>();
  picture(world, "CoinIcon", bar.transform(), {0.0f, 0.5f}, {30, 0}, {40, 40}, icons::coin());
  // The coins are placed from the bar's left edge and the diamonds from its middle, so each pair
  // has half of the 330 units. The numbers are left-aligned and grow away from their icon.
  display->CoinsCountDisplay =
      &ui::label(ui::element(world, "Coins", bar.transform(), {0.0f, 0.5f}, {76, 0}, {110, 50}), "0", 28,
                 menu::kInk, engine::TextAnchor::MiddleLeft);
  picture(world, "DiamondIcon", bar.transform(), {0.5f, 0.5f}, {30, 0}, {40, 40}, icons::diamond());
  display->DiamondsCountDisplay =
      &ui::label(ui::element(world, "Diamonds", bar.transform(), {0.5f, 0.5f}, {84, 0}, {90, 50}), "0", 28,
                 menu::kInk, engine::TextAnchor::MiddleLeft);
}

}  // namespace

// The order sets what lies on top: the backdrop's dim panel goes into the canvas before "Screen",
// which carries the title, balances, cells and back button. The handler is filled in after the row
// and the template, since it refers to both.
void buildProductPurchaseScene(engine::World& world) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  menu::backdrop(world, canvas.transform());
  engine::Object& screen = ui::fullScreen(world, "Screen", canvas.transform());
  menu::title(world, screen.transform(), "PRODUCTS");
  balances(world, screen.transform());

  engine::Object& row =
      ui::element(world, "Products", screen.transform(), {0.5f, 0.5f}, {0, -10}, {1092, 370});
  auto* layout = row.addComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12.0f;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // The template hangs under the screen and not under the row, so the layout group has no extra
  // child to place among the products.
  engine::Object& cell = productCell(world, screen.transform());

  auto* handler = world.createObject("ProductsPurchaseHandler").addComponent<shop::ProductsPurchaseHandler>();
  handler->ProducUIParent = row;
  handler->ProductUICell = cell;
  // Copies one entry per product in the settings, in their order. Only the id and the icon are
  // passed on; the name serves here just to choose the picture, and an unknown one gets the gift
  // box. With no products the list stays empty.
  for (const core::ProductInfo& p : core::TOLVGameplaySettings::Instance().Products)
    handler->Products.push_back({.ProductId = p.ProductId, .Icon = icons::product(p.ProductName)});

  // The handler object has to exist before the button, which binds its click to it;
  // "StoreBackPressed" is the name of the operation to call there.
  engine::Object& back = world.createObject("ProductSceneHandler");
  back.addComponent<menus::ProductSceneHandler>();
  menu::button(world, screen.transform(), "Back", {0.0f, 0.0f}, {40, 40}, {240, 90}, menu::kStop, "BACK",
               &back, "StoreBackPressed");
}

}  // namespace content
