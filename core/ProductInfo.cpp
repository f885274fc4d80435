#include "core/ProductInfo.h"

#include "core/StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace core {

void ProductInfo::RefreshPurchasedCount(const engine::SettingsStore& store) {
  PurchasedCount = store.getInt(StoreKeys::product(ProductId));
}

}  // namespace core
