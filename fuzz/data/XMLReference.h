/*
 * Turns a text into a node tree with a small state machine, and compares two such trees. A set of
 * flags says what is being read; the branches test them in a fixed order, so an earlier flag hides
 * the later ones. Characters between tags gather in one buffer, which is added to the current node
 * when the next tag name is complete. A stack of parents leads back up, and closing a tag while it
 * is empty throws. At the end of the input, text still in the buffer is dropped and open nodes are
 * accepted.
 */
#pragma once
// A slow, literal reading of the XML reader's character rules: one character per step, every
// rule tried in its order, no runs skipped. The fuzzer compares the real reader's tree with this
// one, so the real reader's shortcuts (whole runs of text, names and quoted values at once)
// are checked against the rules themselves.

#include "data/XMLError.h"
#include "data/XMLNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline data::XMLNode referenceParse(std::string_view s) {
  const std::size_t n = s.size();
  // Past the end this gives -1, which no byte can equal since bytes are read as 0 to 255.
  auto at = [&](std::size_t i) -> int { return i < n ? static_cast<unsigned char>(s[i]) : -1; };
  bool decl = false, comment = false, cdata = false, tag = false, readingName = false;
  bool readingAttrName = false, readingAttrValue = false, quoted = false;
  std::string name, attrName, attrValue, text;
  data::XMLNode root;
  data::XMLNode* current = &root;
  // Only the innermost open node gains children, so the list holding an ancestor does not grow
  // while a pointer to it is kept here.
  std::vector<data::XMLNode*> parents;
  auto pop = [&] {
    if (parents.empty()) throw data::XMLError("reference: closing with nothing open");
    current = parents.back();
    parents.pop_back();
  };
  auto flush = [&] {
    if (!text.empty()) current->AppendText(text);
    text.clear();
  };
  auto storeAttr = [&] {
    current->SetValue("@" + attrName, std::string(attrValue));
    attrName.clear();
    attrValue.clear();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int c = static_cast<unsigned char>(s[i]);
    const int b = i == 0 ? -1 : at(i - 1), d = at(i + 1), e = at(i + 2);
    if (decl) {
      if (c == '?' && d == '>') {
        decl = false;
        i += 1;
      }
    } else if (!quoted && c == '<' && d == '?') {
      decl = true;
    } else if (comment) {
      // The two hyphens may be those of the opener, so the shortest comment is closed by a
      // greater-than sign right after them.
      if (b == '-' && c == '-' && d == '>') {
        comment = false;
        i += 1;
      }
    } else if (!quoted && c == '<' && d == '!') {
      // One more character must follow the nine of the opener, otherwise this is read as a
      // comment. From index 0, i becomes 8 and the loop's step moves it to 9, the first content
      // character.
      if (i + 9 < n && s.substr(i, 9) == "<![CDATA[") {
        cdata = true;
        i += 8;
      } else {
        comment = true;
      }
    } else if (cdata) {
      if (c == ']' && d == ']' && e == '>') {
        cdata = false;
        i += 2;
      } else {
        text.push_back(static_cast<char>(c));
      }
    } else if (!tag) {
      if (c == '<') {
        tag = true;
        readingName = true;
      } else {
        text.push_back(static_cast<char>(c));
      }
    } else if (readingName) {
      // Tested before the self-closing branch, so a slash directly after the name joins the name;
      // a space has to end the name before that branch can match.
      if (c == ' ' || c == '>') {
        readingName = false;
        if (c == '>') tag = false;
        if (!name.empty()) {
          if (name[0] == '/') {
            // Flushing comes before pop so the text stays with the node being closed. The closing
            // name is not compared with the open one.
            flush();
            name.clear();
            pop();
          } else {
            flush();
            data::XMLNode& child = current->AppendChild(std::string(name));
            parents.push_back(current);
            current = &child;
            name.clear();
          }
        } else {
          name.push_back(static_cast<char>(c));
        }
      } else {
        name.push_back(static_cast<char>(c));
      }
    } else if (!quoted && c == '/' && d == '>') {
      if (!attrName.empty()) storeAttr();
      pop();
      tag = readingAttrName = readingAttrValue = quoted = false;
      attrName.clear();
      attrValue.clear();
      i += 1;
    } else if (!quoted && c == '>') {
      if (!attrName.empty()) storeAttr();
      tag = readingAttrName = readingAttrValue = quoted = false;
      attrName.clear();
      attrValue.clear();
    } else if (readingAttrName) {
      if (c == ' ' || c == '=') {
        readingAttrName = false;
        readingAttrValue = true;
      } else {
        attrName.push_back(static_cast<char>(c));
      }
    } else if (readingAttrValue) {
      if (c == '"') {
        if (quoted) {
          storeAttr();
          readingAttrValue = false;
          quoted = false;
        } else {
          quoted = true;
        }
      } else if (quoted) {
        attrValue.push_back(static_cast<char>(c));
      } else if (c == ' ') {
        // Unquoted characters are skipped, so a=5 followed by a space is stored with an empty
        // value.
        storeAttr();
        readingAttrValue = false;
      }
    } else if (c != ' ') {
      attrName.assign(1, static_cast<char>(c));
      attrValue.clear();
      quoted = false;
      readingAttrName = true;
    }
  }
  return root;
}

// Whether two trees hold the same keys and values; iterative, as the trees may be deep.
inline bool sameTree(const data::XMLNode& a, const data::XMLNode& b) {
  std::vector<std::pair<const data::XMLNode*, const data::XMLNode*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    // Key order does not matter, but the order of children under a key does, as they are paired by
    // position.
    const std::vector<std::string> keys = x->Keys();
    if (keys.size() != y->Keys().size()) return false;
    for (const std::string& key : keys) {
      const data::XMLObject p = x->Find(key);
      const data::XMLObject q = y->Find(key);
      if (p.index() != q.index()) return false;
      if (const auto* s = std::get_if<std::string_view>(&p)) {
        if (*s != std::get<std::string_view>(q)) return false;
      } else if (const auto* l = std::get_if<const data::XMLNodeList*>(&p)) {
        const data::XMLNodeList& m = **l;
        const data::XMLNodeList& o = *std::get<const data::XMLNodeList*>(q);
        if (m.size() != o.size()) return false;
        for (std::size_t i = 0; i < m.size(); ++i) pending.emplace_back(&m[i], &o[i]);
      }
    }
  }
  return true;
}

}  // namespace fuzz
