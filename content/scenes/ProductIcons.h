#pragma once
// The product screen's and the daily rewards' pictures, drawn in code: flat shapes on a clear
// ground, readable at the small size of a cell.

#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace content::icons {

// A product's icon by its name in the gameplay settings ("Nitrous Pack", "Magnet Time", "Coin
// Doubler", "Sunset Paint", "No Banner", "Starter Bundle"); any other name gets a gift box.
std::shared_ptr<engine::Texture> product(std::string_view productName);
std::shared_ptr<engine::Texture> coin();
std::shared_ptr<engine::Texture> diamond();

}  // namespace content::icons
