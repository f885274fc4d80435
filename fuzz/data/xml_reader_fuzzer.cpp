// Feeds arbitrary text to the XML reader, then walks the tree and a path taken from the input.
// Input layout: the document, optionally followed by a NUL byte and a path for the walk.

#include "data/XMLError.h"
#include "data/XMLParser.h"
#include "engine/core/Log.h"
#include "fuzz/data/XMLReference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Touches every string and list of the tree without recursion.
std::size_t walk(const data::XMLNode& root) {
  std::size_t bytes = 0;
  std::vector<const data::XMLNode*> pending{&root};
  while (!pending.empty()) {
    const data::XMLNode* node = pending.back();
    pending.pop_back();
    for (const std::string& key : node->Keys()) {
      const data::XMLObject found = node->Find(key);
      if (const auto* s = std::get_if<std::string_view>(&found)) bytes += s->size();
      if (const auto* l = std::get_if<const data::XMLNodeList*>(&found)) {
        for (const data::XMLNode& child : **l) pending.push_back(&child);
      }
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view document = input.substr(0, nul);
  const std::string_view path =
      nul == std::string_view::npos ? "entries>0>entry>0>@name" : input.substr(nul + 1);

  const data::XMLParser parser;
  // The reader and the literal reading of its rules must agree: on the tree, or on refusing.
  bool referenceRefused = false;
  data::XMLNode reference;
  try {
    reference = fuzz::referenceParse(document);
  } catch (const data::XMLError&) {
    referenceRefused = true;
  }
  try {
    const data::XMLNode root = parser.Parse(document);
    if (referenceRefused || !fuzz::sameTree(root, reference)) std::abort();
    volatile std::size_t sink = walk(root);
    (void)sink;
    try {
      (void)root.GetObject(path);
    } catch (const data::XMLError&) {
    }
    try {
      (void)root.GetNode(path);
    } catch (const data::XMLError&) {
    }
    try {
      (void)root.GetNodeList(path);
    } catch (const data::XMLError&) {
    }
    try {
      (void)root.GetValue(path);
    } catch (const data::XMLError&) {
    }
  } catch (const data::XMLError&) {
    // One of the two refused inputs: no tree, nothing leaked.
    if (!referenceRefused) std::abort();
  }
  return 0;
}
