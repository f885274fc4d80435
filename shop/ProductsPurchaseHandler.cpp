/*
 * Builds the product cells and carries out the purchases their buttons ask for. On start it loads
 * the product list, makes a cell for each usable entry and binds the buttons to the purchase
 * operations with the product's id. A click comes back with that id, the matching record tries the
 * purchase against the store, and then all cells are drawn again from the same list. Cells and
 * purchases therefore depend on that one list staying in place.
 */
#include "shop/ProductsPurchaseHandler.h"

#include "ads/AdLayer.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "shop/ProductUI.h"

namespace shop {

void ProductsPurchaseHandler::reflect(engine::Reflector<ProductsPurchaseHandler>& r) {
  r.field("Products", &ProductsPurchaseHandler::Products)
      .field("ProducUIParent", &ProductsPurchaseHandler::ProducUIParent)
      .field("ProductUICell", &ProductsPurchaseHandler::ProductUICell)
      .operation("PurchaseProductWithCoinsWithProductId",
                 &ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId)
      .operation("PurchaseProductWithDiamondsWithProductId",
                 &ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId);
}

void ProductsPurchaseHandler::start() {
  // Loaded before the cells are looked at, so a purchase by id works even when no cell can be
  // made.
  ProductsGPSettings = core::TOLVGameplaySettings::getProducts(engine::SettingsService::of(engine()));
  if (!ProductUICell || !ProducUIParent) {
    engine::Log::error(
        "ProductsPurchaseHandler: no cell template or no parent for the cells; no products shown");
    return;
  }
  for (const ProductDisplay& d : Products) {
    // The id serves as a position in the list: with 8 products, 0 to 7 pass. refreshAll indexes
    // without a test of its own and relies on only such ids reaching `cells_`.
    if (d.ProductId < 0 || d.ProductId >= static_cast<int>(ProductsGPSettings.size())) {
      engine::Log::error("ProductsPurchaseHandler: no product with id {} (the list has {}); not shown",
                         d.ProductId, ProductsGPSettings.size());
      continue;
    }
    engine::Object* cell = world().instantiate(*ProductUICell, &ProducUIParent->transform());
    if (cell == nullptr) continue;
    cell->setActive(true);
    auto* ui = cell->getComponentInChildren<ProductUI>();
    if (ui == nullptr) continue;
    // Without a picture in the entry, the template's own stays.
    if (ui->Icon && d.Icon) ui->Icon->sprite = d.Icon;
    // The button finds its operation by name, so the names below must match those registered in
    // reflect.
    auto bind = [&](const engine::ObjectRef& button, const char* operation) {
      if (!button) return;
      if (auto* b = button->getComponent<engine::Button>()) b->onClick.bind(object(), operation, d.ProductId);
    };
    bind(ui->CoinPurchaseButton, "PurchaseProductWithCoinsWithProductId");
    bind(ui->DiamondPurchaseButton, "PurchaseProductWithDiamondsWithProductId");
    cells_.emplace_back(d.ProductId, ui);
    ui->show(ProductsGPSettings[static_cast<std::size_t>(d.ProductId)]);
  }
}

void ProductsPurchaseHandler::refreshAll() {
  // A reference that no longer holds a cell is skipped.
  for (auto& [id, cell] : cells_)
    if (cell) cell->show(ProductsGPSettings[static_cast<std::size_t>(id)]);
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int ind) {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  for (core::ProductInfo& p : ProductsGPSettings) {
    // Compares the record's own id, while the cells use the id as a position; the two agree only
    // if each product sits at the index equal to its id.
    if (p.ProductId != ind) continue;
    // The rating event counts completed purchases only, and is left out when there is no ad layer.
    if (p.TryPurchaseWithCoins(store))
      if (ads::AdLayer* layer = ads::AdLayer::of(engine())) layer->ratingEvent("AnyCoinPurchase");
  }
  // Runs after a refused purchase too. All cells are redrawn, not just the one clicked.
  refreshAll();
}

// Works like the coin purchase, without a rating event.
void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int ind) {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  for (core::ProductInfo& p : ProductsGPSettings)
    if (p.ProductId == ind) p.TryPurchaseWithDiamonds(store);
  refreshAll();
}

}  // namespace shop
