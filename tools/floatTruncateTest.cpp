/*
 * Rewrites the second text with a fixed float at start and on every update, doing nothing if that
 * entry is absent or unset.
 */
#include "tools/floatTruncateTest.h"

#include <fmt/format.h>

namespace tools {

void floatTruncateTest::reflect(engine::Reflector<floatTruncateTest>& r) {
  r.field("texts", &floatTruncateTest::texts);
}

void floatTruncateTest::start() { show(); }
void floatTruncateTest::update() { show(); }

void floatTruncateTest::show() {
  if (texts.size() < 2 || !texts[1]) return;
  texts[1]->text = fmt::format("{}", kNumber);
}

}  // namespace tools
