/*
 * Turns XML text into a settings record, or into one error message and no record at all.
 * readGameplaySettings parses the text with pugixml, checks the root's name and hands its child
 * elements to Reader::readField, or, inside the product list, to Reader::readProduct. Both pick a
 * target by name and send the raw text through the small parse helpers at the top. Reader keeps
 * the first failure, which ends the loops, and the partly filled record is then dropped, so a
 * caller sees either a complete record or none.
 */
#include "core/GameplaySettingsReader.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <set>

namespace core {

namespace {

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  // from_chars skips no leading white space and stops quietly at the first character it cannot
  // use, so the text is trimmed first and the end pointer checked afterwards. " 60 " gives 60,
  // while "60fps" stops at the "f" and is refused. A value too large for the type comes back as an
  // error code and is refused too.
  text = trim(text);
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> parseBool(std::string_view text) {
  text = trim(text);
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// An enumeration by its name or its number.
template <typename Enum, std::size_t N>
std::optional<Enum> parseEnum(std::string_view text, const std::array<std::string_view, N>& names) {
  text = trim(text);
  for (std::size_t i = 0; i < N; ++i) {
    if (text == names[i]) return static_cast<Enum>(i);
  }
  // Names were tried first; a number counts only when it is a valid index. For the three
  // vertical-sync names "2" gives HalfOfRefreshRate, while "3" and "-1" give nothing, so no value
  // outside the enumeration can come from the cast.
  if (const auto n = parseNumber<int>(text); n && *n >= 0 && static_cast<std::size_t>(*n) < N) {
    return static_cast<Enum>(*n);
  }
  return std::nullopt;
}

// The position in each array becomes the enumerator's value, so names must stay in the order of
// the values in TOLVGameplaySettings.h, without gaps.
constexpr std::array<std::string_view, 3> VSyncNames = {"DontvSync", "EqualOfRefreshRate",
                                                        "HalfOfRefreshRate"};
constexpr std::array<std::string_view, 6> ButtonsTypeNames = {
    "SimpleButtons", "ScrollableButtons", "ExtraOption1", "ExtraOption2", "ExtraOption3", "CustomIndex"};

// Collects the first problem; later checks then do nothing.
class Reader {
 public:
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string why) {
    if (ok()) error_ = std::move(why);
  }

  void readField(const pugi::xml_node& node, TOLVGameplaySettings& s) {
    const std::string_view name = node.name();
    // Checked before any name is matched, because text() would read the plain text and silently
    // ignore a stray attribute or nested element.
    if (node.first_attribute() ||
        node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      return fail(fmt::format("<{}> holds a plain value, without attributes or elements", name));
    }
    const std::string_view text = node.text().get();
    if (name == "TargetFrameRate") return integer(name, text, s.TargetFrameRate);
    if (name == "TotalLevels") {
      return integer(name, text, s.TotalLevels, 0, TOLVGameplaySettings::MaxLevels);
    }
    if (name == "ButtonsTypeInLevelSelectionIndex") {
      return integer(name, text, s.ButtonsTypeInLevelSelectionIndex);
    }
    if (name == "vSync") return enumeration(name, text, VSyncNames, s.vSync);
    if (name == "ButtonsTypeInLevelSelection") {
      return enumeration(name, text, ButtonsTypeNames, s.ButtonsTypeInLevelSelection);
    }
    if (name == "AlwaysShowDailyRewardOnStart") {
      return flag(name, text, s.AlwaysShowDailyRewardOnStart);
    }
    if (name == "DailyRewards") return flag(name, text, s.DailyRewards);
    if (name == "HoursToCheckBeforeNextReward") {
      const auto v = parseNumber<float>(text);
      // from_chars also accepts "inf" and "nan" for a float. NaN would pass the comparison with
      // zero, since every ordered comparison with it is false, so the finite check is needed
      // beside the range check.
      if (!v || !std::isfinite(*v) || *v < 0.0f) {
        return fail(fmt::format("<{}> needs a number of hours, 0 or more, not \"{}\"", name, text));
      }
      s.HoursToCheckBeforeNextReward = *v;
      return;
    }
    if (name == "MAIN_MENU_NAME") {
      s.MAIN_MENU_NAME = std::string(trim(text));
      if (s.MAIN_MENU_NAME.empty()) fail("<MAIN_MENU_NAME> is empty");
      return;
    }
    fail(fmt::format("unknown field <{}>", name));
  }

  void readProduct(const pugi::xml_node& node, ProductInfo& p) {
    if (node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      return fail("a <Product> is described by its attributes only");
    }
    bool named = false;
    for (const auto& attr : node.attributes()) {
      const std::string_view name = attr.name();
      const std::string_view value = attr.value();
      if (name == "ProductName") {
        p.ProductName = std::string(value);
        // The name is stored as written, but one made only of white space counts as missing and
        // fails after the loop.
        named = !trim(value).empty();
      } else if (name == "Consumeable") {
        flag(name, value, p.Consumeable);
      } else if (name == "AmmountToAddWhenPurchased") {
        integer(name, value, p.AmmountToAddWhenPurchased, 1);
      } else if (name == "PurchaseWithCoins") {
        flag(name, value, p.PurchaseWithCoins);
      } else if (name == "PurchaseWithDiamonds") {
        flag(name, value, p.PurchaseWithDiamonds);
      } else if (name == "PriceInCoins") {
        integer(name, value, p.PriceInCoins, 0);
      } else if (name == "PriceInDiamonds") {
        integer(name, value, p.PriceInDiamonds, 0);
      } else {
        fail(fmt::format("unknown product attribute {}", name));
      }
    }
    // If an attribute has already failed, this changes nothing: fail keeps the earlier message.
    if (!named) fail("a <Product> needs a ProductName");
  }

 private:
  void integer(std::string_view name, std::string_view text, int& out,
               int atLeast = std::numeric_limits<int>::min(), int atMost = std::numeric_limits<int>::max()) {
    const auto v = parseNumber<int>(text);
    // Both bounds are inclusive, and `out` keeps its default on refusal. With limits 0 and 100,
    // "100" is stored, while "101" fails with a message naming the whole range.
    if (!v || *v < atLeast || *v > atMost) {
      if (atMost != std::numeric_limits<int>::max()) {
        return fail(
            fmt::format("{} needs a whole number from {} to {}, not \"{}\"", name, atLeast, atMost, text));
      }
      // A limit left at the int extreme means no limit, and the message then leaves it out.
      return fail(
          atLeast == std::numeric_limits<int>::min()
              ? fmt::format("{} needs a whole number, not \"{}\"", name, text)
              : fmt::format("{} needs a whole number of {} or more, not \"{}\"", name, atLeast, text));
    }
    out = *v;
  }

  void flag(std::string_view name, std::string_view text, bool& out) {
    const auto v = parseBool(text);
    if (!v) return fail(fmt::format("{} needs true or false, not \"{}\"", name, text));
    out = *v;
  }

  template <typename Enum, std::size_t N>
  void enumeration(std::string_view name, std::string_view text, const std::array<std::string_view, N>& names,
                   Enum& out) {
    const auto v = parseEnum<Enum>(text, names);
    if (!v) return fail(fmt::format("{} has no value \"{}\"", name, text));
    out = *v;
  }

  std::string error_;
};

}  // namespace

std::optional<TOLVGameplaySettings> readGameplaySettings(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  // parse_default drops text nodes made only of white space, so the indentation between elements
  // never reaches the loops below. Parse flags that keep it would make an ordinarily indented file
  // fail as "text outside any field".
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = fmt::format("XML error at byte {}: {}", parsed.offset, parsed.description());
    return std::nullopt;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "GameplaySettings") {
    error = fmt::format("the root element is <{}>, not <GameplaySettings>", root.name());
    return std::nullopt;
  }

  TOLVGameplaySettings settings;
  Reader reader;
  std::set<std::string, std::less<>> seen;
  if (root.first_attribute()) reader.fail("<GameplaySettings> takes no attributes");
  for (const pugi::xml_node& node : root.children()) {
    if (!reader.ok()) break;
    if (node.type() == pugi::node_comment) continue;
    if (node.type() != pugi::node_element) {
      reader.fail("text outside any field");
      break;
    }
    // The set covers every element name under the root, the product list included, so a second
    // <Products> is refused rather than appended to the first.
    if (!seen.emplace(node.name()).second) {
      reader.fail(fmt::format("<{}> is given twice", node.name()));
      break;
    }
    if (std::string_view(node.name()) != "Products") {
      reader.readField(node, settings);
      continue;
    }
    if (node.first_attribute()) reader.fail("<Products> takes no attributes");
    for (const pugi::xml_node& child : node.children()) {
      if (!reader.ok()) break;
      if (child.type() == pugi::node_comment) continue;
      if (child.type() != pugi::node_element || std::string_view(child.name()) != "Product") {
        reader.fail("<Products> holds only <Product> elements");
        break;
      }
      // The entry is appended first and filled in place, starting from ProductInfo's defaults for
      // attributes left out. A failure can leave it half filled, which does no harm because the
      // whole record is then discarded.
      reader.readProduct(child, settings.Products.emplace_back());
    }
  }
  if (!reader.ok()) {
    error = reader.error();
    return std::nullopt;
  }
  // Ids come from list positions, so this has to follow the last append; until then every product
  // still has id 0.
  settings.RefreshProductIds();
  return settings;
}

}  // namespace core
