#pragma once
// The tree the JSON reader builds: tables whose values are strings, tables or lists, and lists of
// the same. Every leaf is a string: numbers and the words true, false and null keep their raw text.
//
// Tables and lists own what they hold. Trees read from untrusted text can be arbitrarily deep,
// so nothing here copies (a copy would recurse) and teardown uses a work list, not the stack.

#include "data/KeyTable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

class JSONObject;
class JSONArray;

class JSONValue {
 public:
  JSONValue() = default;
  explicit JSONValue(std::string text) : v_(std::move(text)) {}
  explicit JSONValue(std::unique_ptr<JSONObject> object);
  explicit JSONValue(std::unique_ptr<JSONArray> array);
  // Out of line: the containers are complete only in the source file.
  ~JSONValue();
  JSONValue(JSONValue&& other) noexcept;
  JSONValue& operator=(JSONValue&& other) noexcept;

  bool IsString() const { return v_.index() == 0; }
  bool IsObject() const { return v_.index() == 1; }
  bool IsArray() const { return v_.index() == 2; }
  // nullptr when the value is of another kind.
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }
  const JSONObject* AsObject() const;
  const JSONArray* AsArray() const;
  JSONObject* AsObject();
  JSONArray* AsArray();

 private:
  friend class JSONTeardown;
  std::variant<std::string, std::unique_ptr<JSONObject>, std::unique_ptr<JSONArray>> v_;
};

// A JSON object: an unordered table from key to value; a later key replaces an earlier one.
class JSONObject {
 public:
  JSONObject() = default;
  ~JSONObject();
  JSONObject(JSONObject&&) noexcept = default;
  JSONObject& operator=(JSONObject&&) noexcept = default;
  JSONObject(const JSONObject&) = delete;
  JSONObject& operator=(const JSONObject&) = delete;

  const JSONValue* Find(std::string_view key) const { return items_.find(key); }
  const std::string* FindString(std::string_view key) const;
  const JSONObject* FindObject(std::string_view key) const;
  const JSONArray* FindArray(std::string_view key) const;
  std::size_t Count() const { return items_.size(); }
  std::vector<std::string> Keys() const;

  JSONValue& Set(std::string_view key, JSONValue&& value) { return items_.assign(key, std::move(value)); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  friend class JSONTeardown;
  KeyTable<JSONValue> items_;
};

// A JSON array: an ordered list of values.
class JSONArray {
 public:
  JSONArray() = default;
  ~JSONArray();
  JSONArray(JSONArray&&) noexcept = default;
  JSONArray& operator=(JSONArray&&) noexcept = default;
  JSONArray(const JSONArray&) = delete;
  JSONArray& operator=(const JSONArray&) = delete;

  std::size_t Count() const { return items_.size(); }
  const JSONValue& operator[](std::size_t i) const { return items_[i]; }
  JSONValue& Append(JSONValue&& value) { return items_.emplace_back(std::move(value)); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  friend class JSONTeardown;
  std::vector<JSONValue> items_;
};

}  // namespace data
