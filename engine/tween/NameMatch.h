#pragma once
// Scene data writes ease and loop names in any case ("easeInOutBack", "EaseInOutBack").

#include <cctype>
#include <string_view>

namespace engine::detail {

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace engine::detail
