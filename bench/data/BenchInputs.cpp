/*
 * Builds synthetic XML and JSON by appending whole entries, or whole trees, until the text reaches
 * the size asked for. The result therefore overshoots by part of the last item plus the closing
 * text, and a size of zero gives an empty container. Nothing is random, so equal sizes give equal
 * texts. Entry or node number i carries the same values in both formats.
 */
#include "BenchInputs.h"

#include <fmt/format.h>

namespace bench {
namespace {

// Interface texts of varied length, the way a sheet reads.
const char* const kTexts[] = {
    "Play",
    "Coins collected",
    "Tilt your phone to steer the bicycle through the traffic",
    "You have unlocked a new bicycle! Ride it in the garage &amp; earn more coins",
    "Distance",
    "Close call! +50",
    "Are you sure you want to quit the ride? Your progress in this ride will be lost.",
    "Daily reward: come back tomorrow for more",
};

}  // namespace

std::string languageSheetXml(std::size_t bytes) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
  for (std::size_t i = 0; out.size() < bytes; ++i) {
    // Texts go in unescaped, here and in the JSON, so a new one in kTexts must be valid inside
    // both. The index wraps around: entry 9 takes kTexts[1].
    out += fmt::format("  <entry name=\"KEY_{:06}\">{}</entry>\n", i, kTexts[i % std::size(kTexts)]);
  }
  out += "</entries>\n";
  return out;
}

std::string languageSheetJson(std::size_t bytes) {
  std::string out = "{\"entries\":{\"entry\":[\n";
  for (std::size_t i = 0; out.size() < bytes; ++i) {
    // The separator precedes each entry but the first, because JSON allows no trailing comma.
    out += fmt::format("{}  {{\"name\": \"KEY_{:06}\", \"_text\": \"{}\"}}", i ? ",\n" : "", i,
                       kTexts[i % std::size(kTexts)]);
  }
  out += "\n]}}";
  return out;
}

std::string nestedXml(std::size_t bytes) {
  // Subtrees five levels deep, three children per level, repeated to the size wanted.
  std::string out = "<?xml version=\"1.0\"?>\n<scene>\n";
  std::size_t id = 0;
  while (out.size() < bytes) {
    // A lambda cannot name itself, so it is passed in as self. One call from depth 1 adds 1 + 3 +
    // 9 + 27 + 81 = 121 nodes, numbered parents first.
    auto add = [&](auto& self, int depth) -> void {
      out += fmt::format("<node id=\"{}\" kind=\"k{}\" weight=\"{}.5\">", id, depth, id % 97);
      ++id;
      if (depth == 5) {
        // id has already moved on: the first leaf is node 4 and takes kTexts[5].
        out += kTexts[id % std::size(kTexts)];
      } else {
        for (int c = 0; c < 3; ++c) self(self, depth + 1);
      }
      out += "</node>";
    };
    add(add, 1);
    out += '\n';
  }
  out += "</scene>\n";
  return out;
}

std::string nestedJson(std::size_t bytes) {
  std::string out = "{\"scene\":[\n";
  std::size_t id = 0;
  bool first = true;
  while (out.size() < bytes) {
    if (!first) out += ",\n";
    first = false;
    auto add = [&](auto& self, int depth) -> void {
      // Ends in a comma because a text or a children member always follows.
      out += fmt::format("{{\"id\":{},\"kind\":\"k{}\",\"weight\":{}.5,", id, depth, id % 97);
      ++id;
      if (depth == 5) {
        out += fmt::format("\"text\":\"{}\"}}", kTexts[id % std::size(kTexts)]);
        return;
      }
      out += "\"children\":[";
      for (int c = 0; c < 3; ++c) {
        if (c) out += ',';
        self(self, depth + 1);
      }
      out += "]}";
    };
    add(add, 1);
  }
  out += "\n]}";
  return out;
}

}  // namespace bench
