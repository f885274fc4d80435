// Helper process of the two-writers test: adds 1 to "TotalCoins" and to "AdCounter" a given
// number of times, as a second copy of the game would, and fails if any change was not saved.

#include <cstdio>
#include <string>

#include "engine/store/SettingsStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <settings folder> <times>\n", argv[0]);
    return 1;
  }
  engine::SettingsStore store(argv[1]);
  if (!store.isDurable()) return 2;
  const int times = std::stoi(argv[2]);
  for (int i = 0; i < times; ++i) {
    if (!store.addInt("TotalCoins", 1).saved || !store.addInt("AdCounter", 1).saved) return 3;
  }
  return 0;
}
