/*
 * Turns the XML of the settings and brand documents into plain structures. Each reader parses the
 * text, walks the nodes and copies what it needs, and the helpers call refuse() on the first thing
 * that cannot be used. That throws Refused through all the reading code, and readAdSettings and
 * readBrandDocument turn it into an empty result with a reason, so callers see either a finished
 * structure or none. The name tables and range layout used when choosing ads are here too.
 */
#include "ads/AdSettingsDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ads {

namespace {

// Bounds on what a document may ask for: far above any real configuration, low enough that the
// weights never overflow and the lists stay small.
constexpr int kMaxPercentage = 1'000'000;
// One million skipped calls at most; the bound also keeps the counter, which runs to SkipCount +
// 1, well inside an int.
constexpr int kMaxSkipCount = 1'000'000;
// At the limits, 256 entries of 1,000,000 add up to 256,000,000, while an int holds 2,147,483,647.
constexpr std::size_t kMaxEntries = 256;

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes outside ASCII can have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns a view into the caller's text, not a copy, so the result lives only as long as that
// text.
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Accepts a whole number with `low` and `high` both included. std::from_chars skips no leading
// whitespace, hence the trim, and stops at the first character it cannot use, hence the test of
// `end`: " 50 " gives 50, while "50%", "5 0", "+5" and an empty text give nothing. A number too
// big for an int is reported through `ec`.
std::optional<int> parseInt(std::string_view text, int low, int high) {
  text = trim(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Same whole-text rule as parseInt. std::from_chars expects a point as the decimal mark whatever
// the locale, so "1.5" reads the same on every device and "1,5" is turned down.
std::optional<float> parseDecimal(std::string_view text) {
  text = trim(text);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // std::from_chars also accepts "inf" and "nan", which would break later comparisons such as the
  // test for a negative delay.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The concatenated text of an element (its own text and its descendants').
std::string innerText(const pugi::xml_node& node) {
  std::string text;
  // A missing element gives an empty text, which lets callers pass the result of child() without
  // testing it first.
  if (!node) return text;
  for (const pugi::xpath_node& d : node.select_nodes(".//text()")) text += d.node().value();
  return text;
}

// Every element named `tag` below `root`, in document order.
std::vector<pugi::xml_node> everyNamed(const pugi::xml_node& root, const char* tag) {
  std::vector<pugi::xml_node> found;
  // The descendant axis leaves out `root` itself, so a search meant to include the document's top
  // element has to start from the document node.
  for (const pugi::xpath_node& n : root.select_nodes((std::string("descendant::") + tag).c_str()))
    found.push_back(n.node());
  return found;
}

// Gives an empty node when nothing matches; it tests false, so callers can use the result directly
// as a condition.
pugi::xml_node firstNamed(const pugi::xml_node& root, const char* tag) {
  const auto all = everyNamed(root, tag);
  return all.empty() ? pugi::xml_node{} : all.front();
}

// A document that cannot be used; caught at the two reading entry points.
struct Refused {
  std::string reason;
};

// Being marked noreturn tells the compiler that code after a failed check is not reached, as in
// decimalOf, which dereferences its optional right after the test.
[[noreturn]] void refuse(std::string reason) { throw Refused{std::move(reason)}; }

// Only a missing attribute is refused; one that is present but empty comes back as an empty
// string, and the caller decides whether that is acceptable.
std::string attribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) refuse(std::string("<") + node.name() + "> has no " + name + " attribute");
  return a.value();
}

// The `Value` attribute of an element that is read by attribute.
std::string valueOf(const pugi::xml_node& node) { return attribute(node, "Value"); }

// The text is passed in because some elements keep their number in a `Value` attribute and others
// in their content; the node serves only to name the element in the reason.
float decimalOf(const pugi::xml_node& node, std::string_view text) {
  const auto value = parseDecimal(text);
  if (!value)
    refuse(std::string("<") + node.name() + "> holds \"" + std::string(text) + "\", not a decimal number");
  return *value;
}

int integerOf(const pugi::xml_node& node, int low, int high) {
  const std::string text = innerText(node);
  const auto value = parseInt(text, low, high);
  if (!value)
    refuse(std::string("<") + node.name() + "> holds \"" + text + "\", not a whole number from " +
           std::to_string(low) + " to " + std::to_string(high));
  return *value;
}

pugi::xml_document parse(std::string_view xml) {
  pugi::xml_document doc;
  // load_buffer works on its own copy of the text, so the nodes do not depend on `xml` staying
  // alive.
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) refuse(std::string("not a well-formed document: ") + parsed.description());
  if (!doc.document_element()) refuse("not a well-formed document: no root element");
  return doc;
}

// Reads one moment. The elements below it are looked up as direct children, unlike the moment
// itself, which may stand at any depth. An unknown moment name is kept as Default rather than
// refused, with the written name preserved in RawName.
AdvertisementEvent readEvent(const pugi::xml_node& node) {
  AdvertisementEvent event;
  event.RawName = attribute(node, "Name");
  event.DefinedName = GetAdEventType(event.RawName);
  const pugi::xml_node skip = node.child("SkipCount");
  if (!skip) refuse("<Advertisement Name=\"" + event.RawName + "\"> has no <SkipCount>");
  event.SkipCount = integerOf(skip, 0, kMaxSkipCount);
  for (const pugi::xml_node& entry : node.children("AdvertisementType")) {
    // Tested before the entry is added, so 256 entries are accepted and the 257th refuses the
    // document.
    if (event.Advertisements.size() >= kMaxEntries) refuse("too many <AdvertisementType> entries");
    AdvertisementInfo info;
    info.RawType = attribute(entry, "Name");
    info.Type = GetAdType(info.RawType);
    const pugi::xml_node percentage = entry.child("Percentage");
    if (!percentage) refuse("<AdvertisementType Name=\"" + info.RawType + "\"> has no <Percentage>");
    // Summed over at most kMaxEntries entries, this stays far inside an int.
    info.Percentage = integerOf(percentage, 0, kMaxPercentage);
    event.Advertisements.push_back(info);
  }
  if (event.Advertisements.empty())
    refuse("<Advertisement Name=\"" + event.RawName + "\"> has no <AdvertisementType>");
  // Must come after the last entry is added, since the ranges and their total are worked out from
  // the whole list.
  event.RefreshAdvertisementRandomRangeLimits();
  return event;
}

// Identifier names per network, and the packed field each one replaces.
struct IdentifierName {
  const char* network;
  const char* name;
  const char* field;
};
// Both the network and the name must match exactly, including case and spelling, so these strings
// have to stay as the documents write them. `field` becomes the key in AdSettings::identifiers.
constexpr IdentifierName kIdentifiers[] = {
    {"VexaAd", "VexaAds", "VEXA_ADS_ANDROID"},
    {"Admob", "AdmobAdUnitBannerID", "AD_UNIT_ID_ANDROID"},
    {"Admob", "AdmobAdUnitInterstetialID", "AD_UNIT_ID_INTERSTETIAL_ANDROID"},
    {"AdColony", "AdColonyAppID", "ADCOLONY_APP_ID_ANDROID"},
    {"AdColony", "AdColonyAppZoneID", "ADCOLONY_APP_ZONE_ID_ANDROID"},
    {"Vungle", "VungleAppIDs", "VUNGLE_APP_ID_ANDROID"},
    {"Vungle", "VunglePlacementReferenceID", "VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID"},
    {"Flurry", "FlurryAPI", "FLURRY_API_ANDROID"},
};

// Collects the identifiers into settings.identifiers. Names not in the table are passed over, but
// a missing `Name` attribute refuses the document. When the same identifier is given twice, the
// later non-empty value wins.
void readIdentifiers(const pugi::xml_node& root, AdSettings& settings) {
  for (const pugi::xml_node& ids : everyNamed(root, "AdvertisementIDs")) {
    // Set even when the element turns out to hold nothing usable, so it tells that the element was
    // there, not that `identifiers` has entries.
    settings.hasIdentifiers = true;
    for (const pugi::xml_node& id : ids.children("AdvertisementID")) {
      const std::string network = attribute(id, "Name");
      for (const pugi::xml_node& named : id.children("AdvertisementIDName")) {
        const std::string name = attribute(named, "Name");
        // Has to be a string of its own: the trimmed view points into a temporary that is gone
        // after this statement. A missing or blank <Value> comes out empty and is not stored
        // below.
        const std::string value(trim(innerText(named.child("Value"))));
        for (const IdentifierName& known : kIdentifiers)
          if (network == known.network && name == known.name && !value.empty())
            settings.identifiers[known.field] = value;
      }
    }
  }
}

// When a dialogue element occurs more than once, the last one wins as a whole: each pass starts
// from a fresh structure, so no field carries over from an earlier element. Missing children leave
// the defaults, but a number that is present and unreadable refuses the document.
void readDialogues(const pugi::xml_node& root, AdSettings& settings) {
  for (const pugi::xml_node& node : everyNamed(root, "UpdateVersionDialogue")) {
    UpdateDialogueSettings update;
    if (const pugi::xml_node skip = node.child("SkipCount"))
      update.SkipCount = integerOf(skip, 0, kMaxSkipCount);
    update.Text = innerText(node.child("Text"));
    if (const pugi::xml_node live = node.child("LiveVersion"))
      update.LiveVersion = decimalOf(live, valueOf(live));
    settings.updateDialogue = update;
  }
  for (const pugi::xml_node& node : everyNamed(root, "InformationDialogue")) {
    InformationDialogueSettings info;
    info.Text = innerText(node.child("Text"));
    info.Heading = innerText(node.child("Heading"));
    if (const pugi::xml_node version = node.child("InformationVersion"))
      info.InformationVersion = decimalOf(version, innerText(version));
    settings.informationDialogue = info;
  }
  for (const pugi::xml_node& node : everyNamed(root, "PrivacyDialogue")) {
    PrivacyDialogueSettings privacy;
    privacy.Text = innerText(node.child("Text"));
    // The address is trimmed, while the dialogue texts keep their whitespace as written.
    privacy.PrivacyURL = std::string(trim(innerText(node.child("PrivacyURL"))));
    settings.privacyDialogue = privacy;
  }
}

// Builds the settings in a local object and returns it only at the end, so a refusal at any step
// discards everything read so far. Single elements take their first occurrence, while moments,
// failure orders and identifiers are gathered from every occurrence.
AdSettings readWhole(std::string_view xml) {
  const pugi::xml_document doc = parse(xml);
  // The document node rather than its top element, so that searches can match the top element too.
  // Nodes are handles that own nothing, so `doc` must live until everything has been copied out.
  const pugi::xml_node root = doc;
  AdSettings settings;
  if (const pugi::xml_node brand = firstNamed(root, "ApplicationBrandName"))
    settings.ApplicationBrandName = valueOf(brand);
  if (const pugi::xml_node delay = firstNamed(root, "AdShowDelay")) {
    const std::string text = valueOf(delay);
    // A blank value counts as no delay given and leaves the optional empty. DelayPerAd below has
    // no such exception: a blank there refuses the document.
    if (!trim(text).empty()) {
      settings.AdShowDelay = decimalOf(delay, text);
      if (*settings.AdShowDelay < 0.0f) refuse("<AdShowDelay> is negative");
    }
  }
  if (const pugi::xml_node icons = firstNamed(root, "AdvertisementIcons")) {
    settings.hasIcons = true;
    for (const pugi::xml_node& child : icons.children()) {
      const std::string_view name = child.name();
      if (name == "DelayPerAd") {
        settings.DelayPerAd = decimalOf(child, valueOf(child));
        if (*settings.DelayPerAd < 0.0f) refuse("<DelayPerAd> is negative");
      } else if (name == "Icons") {
        std::vector<IconAd> list;
        for (const pugi::xml_node& icon : child.children()) {
          // The tag names inside <Icons> are not read, so any element counts as an icon; other
          // nodes, such as stray text, are passed over.
          if (icon.type() != pugi::node_element) continue;
          if (list.size() >= kMaxEntries) refuse("too many icons");
          IconAd ad;
          // A missing <Icon> or <PlayStoreURL> leaves its address empty, but one without a `Value`
          // attribute refuses the document.
          if (const pugi::xml_node url = icon.child("Icon")) ad.IconURL = valueOf(url);
          if (const pugi::xml_node store = icon.child("PlayStoreURL")) ad.PlayStoreURL = valueOf(store);
          list.push_back(ad);
        }
        // Assigned even when the list is empty, which keeps an empty <Icons> apart from one that
        // was not given.
        settings.Icons = list;
      }
    }
  }
  for (const pugi::xml_node& node : everyNamed(root, "Advertisement")) {
    if (settings.AdEvents.size() >= kMaxEntries) refuse("too many <Advertisement> elements");
    settings.AdEvents.push_back(readEvent(node));
  }
  std::vector<AdvertisementType> order;
  bool anyChild = false;
  // Several <FailureStack> elements are joined into one order.
  for (const pugi::xml_node& stack : everyNamed(root, "FailureStack")) {
    for (const pugi::xml_node& child : stack.children()) {
      anyChild = true;
      if (order.size() >= kMaxEntries) refuse("too many <FailureStack> entries");
      const bool network =
          child.type() == pugi::node_element && std::string_view(child.name()) == "AdvertisementType";
      // Any other child still takes a place, as NONE. An AdvertisementType without a `Name`
      // refuses the document.
      order.push_back(network ? GetAdType(attribute(child, "Name")) : AdvertisementType::NONE);
    }
  }
  settings.failureStackGiven = anyChild;
  // An empty <FailureStack/> counts as none given, so the default order applies and the result is
  // never an empty list.
  settings.FailureStack = anyChild ? order : defaultFailureStack();
  readIdentifiers(root, settings);
  readDialogues(root, settings);
  return settings;
}

}  // namespace

// Percentages act as weights and need not add up to 100. Weights 1, 0 and 3 give the ranges 0 to
// 1, 1 to 1 and 1 to 4 with a total of 4, so a draw of 0 takes the first entry, 1, 2 or 3 takes
// the third, and the second is never drawn. Call it again after any change to the entries or their
// percentages, or the draws follow the old layout.
void AdvertisementEvent::RefreshAdvertisementRandomRangeLimits() {
  int total = 0;
  for (AdvertisementInfo& info : Advertisements) {
    info.RandomRangeStart = total;
    info.RandomRangeEnd = total + info.Percentage;
    total = info.RandomRangeEnd;
  }
  MaximumPercentage = total;
}

// Looks at the type alone, so an entry counts even when its percentage is 0 and it can never be
// drawn.
bool AdvertisementEvent::TestExistenceOfAdvertisement(AdvertisementType type) const {
  return std::any_of(Advertisements.begin(), Advertisements.end(),
                     [type](const AdvertisementInfo& info) { return info.Type == type; });
}

std::vector<AdvertisementType> defaultFailureStack() {
  return {AdvertisementType::Vungle, AdvertisementType::VexaAd, AdvertisementType::AppLovin,
          AdvertisementType::AdColony, AdvertisementType::Admob};
}

AdvertisementEventType GetAdEventType(std::string_view name) {
  static constexpr std::pair<std::string_view, AdvertisementEventType> kMoments[] = {
      {"gamestart", AdvertisementEventType::GameStart},
      {"playbuttonpress", AdvertisementEventType::PlayButtonPress},
      {"selectionscene", AdvertisementEventType::SelectionScene},
      {"gameplaystart", AdvertisementEventType::GameplayStart},
      {"gamepause", AdvertisementEventType::GamePause},
      {"gamecomplete", AdvertisementEventType::GameComplete},
      {"gamefail", AdvertisementEventType::GameFail},
      {"gameplayhome", AdvertisementEventType::GameplayHome},
      {"mainmenuexitdialogue", AdvertisementEventType::MainMenuExitDialogue},
      {"gameplayexitdialogue", AdvertisementEventType::GameplayExitDialogue},
  };
  // The name is lowered before comparing, so "GameFail" and "GAMEFAIL" both match, and a key added
  // to the table has to be written in lower case.
  const std::string key = lower(name);
  for (const auto& [text, moment] : kMoments)
    if (text == key) return moment;
  return AdvertisementEventType::Default;
}

AdvertisementType GetAdType(std::string_view name) {
  static constexpr std::pair<std::string_view, AdvertisementType> kNetworks[] = {
      {"admob", AdvertisementType::Admob},       {"chartboost", AdvertisementType::Chartboost},
      {"vexaad", AdvertisementType::VexaAd},     {"applovin", AdvertisementType::AppLovin},
      {"adcolony", AdvertisementType::AdColony}, {"vungle", AdvertisementType::Vungle},
      {"iconad", AdvertisementType::IconAd},     {"none", AdvertisementType::NONE},
  };
  // Lowered as in GetAdEventType. A misspelt network is therefore not refused but becomes Admob,
  // with the written name left in RawType for entries of a moment.
  const std::string key = lower(name);
  for (const auto& [text, type] : kNetworks)
    if (text == key) return type;
  return AdvertisementType::Admob;
}

const char* networkName(AdvertisementType type) {
  switch (type) {
    case AdvertisementType::NONE: return "NONE";
    case AdvertisementType::Admob: return "Admob";
    case AdvertisementType::Chartboost: return "Chartboost";
    case AdvertisementType::VexaAd: return "VexaAd";
    case AdvertisementType::AppLovin: return "AppLovin";
    case AdvertisementType::AdColony: return "AdColony";
    case AdvertisementType::Vungle: return "Vungle";
    case AdvertisementType::IconAd: return "IconAd";
  }
  // Reached only by a value that no case names, so the result is never null and can go straight
  // into a log line.
  return "NONE";
}

// `error` is written only on a refusal and left as it was on success, so test the returned
// optional and not the text.
std::optional<AdSettings> readAdSettings(std::string_view xml, std::string& error) {
  try {
    return readWhole(xml);
  } catch (const Refused& refused) {
    error = refused.reason;
    return std::nullopt;
  }
}

std::optional<BrandDocument> readBrandDocument(std::string_view xml, std::string_view brandName,
                                               std::string& error) {
  try {
    const pugi::xml_document doc = parse(xml);
    BrandDocument result;
    const pugi::xml_node brands = firstNamed(doc, "Brands");
    // No <Brands> element is a valid answer, not an error: the result comes back with hasBrands
    // false and no brand.
    if (!brands) return result;
    result.hasBrands = true;
    for (const pugi::xml_node& child : brands.children()) {
      // Stricter than the settings reader: text or any other element between the brands refuses
      // the document.
      if (child.type() != pugi::node_element || std::string_view(child.name()) != "Brand")
        refuse("<Brands> holds something that is not a <Brand>");
      // The comparison is exact, including case. The loop runs on after a match, so later brands
      // are still checked for their tag and `Name`, and the last of several brands with the same
      // name wins.
      if (attribute(child, "Name") != brandName) continue;
      ApplicationBrand brand;
      brand.BrandName = std::string(brandName);
      // An absent element gives an empty string, while one that is there without a `Value`
      // attribute refuses the document.
      const auto field = [&child](const char* tag) {
        const pugi::xml_node node = child.child(tag);
        return node ? valueOf(node) : std::string();
      };
      brand.MoreAppURL_Android = field("MoreAppURL_Android");
      brand.MoreAppsURL_iOS = field("MoreAppsURL_iOS");
      brand.FB_URL = field("FB_URL");
      brand.Twitter_URL = field("Twitter_URL");
      brand.GPlus_URL = field("GPlus_URL");
      brand.AppLovinAppID = field("AppLovinAppID");
      result.brand = brand;
    }
    return result;
  } catch (const Refused& refused) {
    error = refused.reason;
    return std::nullopt;
  }
}

std::string_view builtInAdSettingsDocument() {
  // The view points at a string literal, so it stays valid for the whole run. The text names no
  // <AdShowDelay> and no <FailureStack>, so reading it leaves the delay unset and yields the
  // default order. Any edit has to keep to the rules of readEvent, such as a <SkipCount> in every
  // moment.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<AdSettings>
  <Advertisement Name="GameComplete"><SkipCount>0</SkipCount>
    <AdvertisementType Name="VexaAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameFail"><SkipCount>0</SkipCount>
    <AdvertisementType Name="VexaAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="PlayButtonPress"><SkipCount>0</SkipCount>
    <AdvertisementType Name="Chartboost"><Percentage>100</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameplayHome"><SkipCount>0</SkipCount>
    <AdvertisementType Name="VexaAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
</AdSettings>
)";
}

}  // namespace ads
