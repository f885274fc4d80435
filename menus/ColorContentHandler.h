#pragma once
// The garage's colour list: the colour tab has no effect in this game, so its list marks,
// stores and buys nothing.

#include "menus/ContentHandler.h"

namespace menus {

class ColorContentHandler : public ContentHandler {
 public:
  void InitContent() override {}
  void RefreshAfterPurchase(engine::Object* /*o*/) override {}
  void RefreshIgnorePurchase() override {}
  void ColorSelect(engine::Object* /*obj*/) {}
  void ColorLockController(engine::Object* /*obj*/) {}
  void AssignColor() {}
  void RefreshColors() {}
  void StartColor() {}

  static void reflect(engine::Reflector<ColorContentHandler>& r) {
    reflectContent(r);
    r.operation("ColorSelect", &ColorContentHandler::ColorSelect)
        .operation("ColorLockController", &ColorContentHandler::ColorLockController)
        .operation("AssignColor", &ColorContentHandler::AssignColor)
        .operation("RefreshColors", &ColorContentHandler::RefreshColors)
        .operation("StartColor", &ColorContentHandler::StartColor);
  }
};

}  // namespace menus
