#pragma once
// A side bar that drops in and out through its animation ("SidebaranimActive" opens,
// "SidebaranimInActive" closes). Opening one closes every other open bar of `HideBar`; a press
// while the opening still plays does not close it.

#include <vector>

#include "engine/core/Component.h"

namespace interface {

class DropBarController : public engine::Component {
 public:
  static constexpr const char* kOpen = "SidebaranimActive";
  static constexpr const char* kClose = "SidebaranimInActive";

  bool isBarActive = false;
  engine::ObjectRef BarController;         // the bar, with its animation
  std::vector<engine::ObjectRef> HideBar;  // the other bars' objects (each with a controller)

  void start() override;
  void BarActive();
  void BarInactive();
  void BarBtn();

  static void reflect(engine::Reflector<DropBarController>& r);
};

}  // namespace interface
