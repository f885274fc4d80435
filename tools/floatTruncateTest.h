#pragma once
// A test of number display: the single-precision number 0.3322244 in the platform's default
// number format (the shortest text that reads back as the same float) in the second of its
// texts, at start and every frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace tools {

class floatTruncateTest : public engine::Component {
 public:
  static constexpr float kNumber = 0.3322244f;

  std::vector<engine::Ref<engine::Text>> texts;  // the second one shows the number

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<floatTruncateTest>& r);

 private:
  void show();
};

}  // namespace tools
