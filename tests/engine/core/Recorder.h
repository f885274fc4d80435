#pragma once
// A component that writes every lifecycle call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  explicit Recorder(Journal* journal = nullptr, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onGUI() override { note("gui"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  int configured = 0;  // set by a builder after the component was added

 private:
  void note(const char* what) {
    if (journal_) journal_->push_back(label_.empty() ? what : label_ + ":" + what);
  }
  Journal* journal_;
  std::string label_;
};

}  // namespace engine::test
