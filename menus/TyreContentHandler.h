#pragma once
// The garage's tyre list: the tyre tab has no effect in this game, so its list marks, stores
// and buys nothing.

#include "menus/ContentHandler.h"

namespace menus {

class TyreContentHandler : public ContentHandler {
 public:
  void InitContent() override {}
  void RefreshAfterPurchase(engine::Object* /*o*/) override {}
  void RefreshIgnorePurchase() override {}
  void TyreSelect(engine::Object* /*obj*/) {}
  void TyreLockController(engine::Object* /*obj*/) {}
  void AddTyre() {}
  void RemoveTyres() {}

  static void reflect(engine::Reflector<TyreContentHandler>& r) {
    reflectContent(r);
    r.operation("TyreSelect", &TyreContentHandler::TyreSelect)
        .operation("TyreLockController", &TyreContentHandler::TyreLockController)
        .operation("AddTyre", &TyreContentHandler::AddTyre)
        .operation("RemoveTyres", &TyreContentHandler::RemoveTyres);
  }
};

}  // namespace menus
