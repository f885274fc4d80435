// Helper process of the kill test: writes counters into the settings store in a loop, as fast
// as it can, and reports each number on stdout once every write for it has returned. The test
// kills it with SIGKILL at a random moment and checks that every reported number is stored.
// Each round also buys one unit of a product (a price of 3 coins from a balance seeded once),
// so the test can check that no kill ever splits the payment from the product.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/store/SettingsStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <settings folder>\n", argv[0]);
    return 1;
  }
  engine::SettingsStore store(argv[1]);
  if (!store.isDurable()) return 2;
  if (!store.hasKey("PurchaseCoins") && !store.setInt("PurchaseCoins", 1'000'000'000)) return 2;
  std::int32_t n = store.getInt("Counter");
  for (;;) {
    ++n;
    const std::string text = std::to_string(n);
    const bool saved = store.setInt("Counter", n) && store.setInt("Write" + text, n) &&
                       store.setFloat("CounterFloat", static_cast<float>(n)) &&
                       store.setString("CounterText", text);
    const engine::PurchaseChange bought = store.purchase("PurchaseCoins", 3, "PurchaseProduct", 1);
    if (!saved || !bought.applied || !bought.saved) return 3;
    const std::string line = text + "\n";
    // One short write() is atomic on a pipe: the test never sees half a number.
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      return 4;
    }
  }
}
