// Helper of the resources tests: run from a copied location, it prints the text of the packed
// resource named on its command line, or "absent", so a test can see which assets folder an
// executable in that place finds.

#include <cstdio>

#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const auto text = engine::Resources::packed().readText(argv[1]);
  std::fputs(text ? text->c_str() : "absent", stdout);
  return 0;
}
