/*
 * Builds a tree of tables and lists from JSON text in a single loop. Characters outside quotes
 * either gather in a token or act as delimiters: a colon turns the token into the pending key,
 * while a comma or closing bracket commits it as a value to the current container. Opening
 * brackets attach a new container to the current one and push the parent on a stack, from which
 * the matching close restores it.
 */
#include "data/JSON.h"

#include <cstring>
#include <memory>
#include <variant>
#include <vector>

namespace data {
namespace {

// One pass over one text, character by character as the reader's rules go.
class JSONRead {
 public:
  JSONRead() : root_(std::make_unique<JSONObject>()), list_(std::make_unique<JSONArray>()) {
    table_ = root_.get();
    currentList_ = list_.get();
  }

  JSONObject run(std::string_view s) {
    const std::size_t n = s.size();
    // The outer braces are skipped by starting at 1 and stopping before the last character. The
    // test adds to i rather than subtracting from n, so an empty text gives an empty table instead
    // of wrapping round.
    std::size_t i = 1;
    while (i + 1 < n) {
      const char c = s[i];
      if (c == '"') {
        if (!inQuotes_) {
          token_.clear();
          inQuotes_ = true;
        } else {
          inQuotes_ = false;
          quotedToken_ = true;
        }
        ++i;
        continue;
      }
      if (inQuotes_) {
        // A backslash is ordinary: the string runs to the next double quote.
        const std::size_t stop = n - 1;
        const void* q = std::memchr(s.data() + i, '"', stop - i);
        // With no closing quote the string runs up to the last character, which ends the loop; the
        // commit after it still stores the token.
        const std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - s.data()) : stop;
        token_.append(s.data() + i, end - i);
        i = end;
        continue;
      }
      switch (c) {
        case '{': openTable(); break;
        case '[': openList(); break;
        case ':':
          pendingKey_ = std::move(token_);
          token_.clear();
          // The key's quotes must not count for the value: {"a":} stores nothing, while {"a":""}
          // sets the flag again and stores an empty string.
          quotedToken_ = false;
          break;
        case ',': commit(); break;
        case ']':
        case '}':
          // The last element has no comma after it, so it is committed while its own container is
          // still current.
          commit();
          close(i);
          break;
        default: token_.push_back(c); break;
      }
      ++i;
    }
    commit();
    if (table_ == root_.get()) return std::move(*root_);
    // An unclosed container: the innermost table is the answer; lift it out of the tree.
    JSONObject current = std::move(*table_);
    return current;
  }

 private:
  using Container = std::variant<JSONObject*, JSONArray*>;

  void openTable() {
    auto table = std::make_unique<JSONObject>();
    // The raw pointer stays valid after the move, because the tree holds containers by unique_ptr
    // and only the pointers move when a list grows.
    JSONObject* made = table.get();
    if (inList_) {
      currentList_->Append(JSONValue(std::move(table)));
      stack_.emplace_back(currentList_);
    } else {
      table_->Set(pendingKey_, JSONValue(std::move(table)));
      stack_.emplace_back(table_);
      pendingKey_.clear();
    }
    table_ = made;
    inList_ = false;
  }

  void openList() {
    auto list = std::make_unique<JSONArray>();
    JSONArray* made = list.get();
    if (inList_) {
      currentList_->Append(JSONValue(std::move(list)));
      stack_.emplace_back(currentList_);
    } else {
      stack_.emplace_back(table_);
      table_->Set(pendingKey_, JSONValue(std::move(list)));
      pendingKey_.clear();
    }
    currentList_ = made;
    inList_ = true;
  }

  void close(std::size_t at) {
    // The outer table is never pushed, so "{}}" throws at character 1.
    if (stack_.empty()) {
      throw JSONError("json: closing bracket at character " + std::to_string(at) + " with no container open");
    }
    const Container top = stack_.back();
    stack_.pop_back();
    if (const auto* table = std::get_if<JSONObject*>(&top)) {
      table_ = *table;
      inList_ = false;
    } else {
      currentList_ = std::get<JSONArray*>(top);
      inList_ = true;
    }
  }

  // An empty quoted string is a value; an empty unquoted token is not.
  void commit() {
    if (!token_.empty() || quotedToken_) {
      if (inList_) {
        currentList_->Append(JSONValue(std::move(token_)));
      } else {
        table_->Set(pendingKey_, JSONValue(std::move(token_)));
        pendingKey_.clear();
      }
    }
    token_.clear();
    quotedToken_ = false;
  }

  std::unique_ptr<JSONObject> root_;
  std::unique_ptr<JSONArray> list_;  // the reader's first list, current until a "[" replaces it
  JSONObject* table_ = nullptr;
  // Meaningful only while inList_ is set; otherwise values go to table_.
  JSONArray* currentList_ = nullptr;
  std::vector<Container> stack_;
  std::string pendingKey_;
  std::string token_;
  bool inQuotes_ = false;
  bool quotedToken_ = false;
  bool inList_ = false;
};

}  // namespace

JSONObject JSON::ParseJSON(std::string_view json) {
  JSONRead read;
  return read.run(json);
}

}  // namespace data
