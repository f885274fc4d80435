#pragma once
// The product screen: one cell per listed product, made from the cell template under the
// cells' parent, in the listed order. A cell's buttons buy its product for coins or diamonds
// (one store transaction each) and every cell then shows the counts as stored; a coin
// purchase counts the rating event "AnyCoinPurchase". A listed id that names no product is
// logged and skipped.

#include <string>
#include <vector>

#include "core/ProductInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace shop {

class ProductUI;

struct ProductDisplay {
  int ProductId = 0;
  std::shared_ptr<engine::Texture> Icon;  // the product's picture; none: the cell's own
};

class ProductsPurchaseHandler : public engine::Component {
 public:
  std::vector<core::ProductInfo> ProductsGPSettings;  // the product list, refreshed at start
  std::vector<ProductDisplay> Products;               // which products to show, in order
  engine::ObjectRef ProducUIParent;
  engine::ObjectRef ProductUICell;  // template of one cell (an inactive object)

  void start() override;
  void PurchaseProductWithCoinsWithProductId(int ind);
  void PurchaseProductWithDiamondsWithProductId(int ind);

  static void reflect(engine::Reflector<ProductsPurchaseHandler>& r);

 private:
  void refreshAll();
  std::vector<std::pair<int, engine::Ref<ProductUI>>> cells_;  // product id, its cell
};

}  // namespace shop
