/*
 * Builds a TOLVSettings from XML text by walking the children of the root element, whose own name
 * is not checked. Brand is read from attributes, two elements are parsed as numbers, and the
 * remaining names must be in one table that pairs a name with a member. Elements are applied in
 * document order to a record that starts with its defaults, and the first bad one ends the read
 * with no record at all. The same table lets identifier() find a field by name at run time.
 */
#include "ads/TOLVSettings.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace ads {

namespace {

using Field = std::string TOLVSettings::*;
struct NamedField {
  std::string_view name;
  Field field;
};
// A string element is accepted only if it has a row here, so a new string field needs one too, or
// a document that names it is refused.
constexpr NamedField kStrings[] = {
    {"ANDROID_PACKAGE", &TOLVSettings::ANDROID_PACKAGE},
    {"NAME", &TOLVSettings::NAME},
    {"SETTINGS_SERVER", &TOLVSettings::SETTINGS_SERVER},
    {"FLURRY_API_ANDROID", &TOLVSettings::FLURRY_API_ANDROID},
    {"FLURRY_API_IOS", &TOLVSettings::FLURRY_API_IOS},
    {"VEXA_ADS_ANDROID", &TOLVSettings::VEXA_ADS_ANDROID},
    {"VEXA_ADS_IOS", &TOLVSettings::VEXA_ADS_IOS},
    {"VEXA_PROJECT_ID_ANDROID", &TOLVSettings::VEXA_PROJECT_ID_ANDROID},
    {"VEXA_PROJECT_ID_IOS", &TOLVSettings::VEXA_PROJECT_ID_IOS},
    {"AD_UNIT_ID_ANDROID", &TOLVSettings::AD_UNIT_ID_ANDROID},
    {"AD_UNIT_ID_IOS", &TOLVSettings::AD_UNIT_ID_IOS},
    {"AD_UNIT_ID_INTERSTETIAL_ANDROID", &TOLVSettings::AD_UNIT_ID_INTERSTETIAL_ANDROID},
    {"AD_UNIT_ID_INTERSTETIAL_IOS", &TOLVSettings::AD_UNIT_ID_INTERSTETIAL_IOS},
    {"VUNGLE_APP_ID_ANDROID", &TOLVSettings::VUNGLE_APP_ID_ANDROID},
    {"VUNGLE_APP_ID_IOS", &TOLVSettings::VUNGLE_APP_ID_IOS},
    {"VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID", &TOLVSettings::VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID},
    {"VUNGLE_PLACEMENT_REFERENCE_ID_IOS", &TOLVSettings::VUNGLE_PLACEMENT_REFERENCE_ID_IOS},
    {"ADCOLONY_APP_ID_ANDROID", &TOLVSettings::ADCOLONY_APP_ID_ANDROID},
    {"ADCOLONY_APP_ID_IOS", &TOLVSettings::ADCOLONY_APP_ID_IOS},
    {"ADCOLONY_APP_ZONE_ID_ANDROID", &TOLVSettings::ADCOLONY_APP_ZONE_ID_ANDROID},
    {"ADCOLONY_APP_ZONE_ID_IOS", &TOLVSettings::ADCOLONY_APP_ZONE_ID_IOS},
    {"IOS_APP_ID", &TOLVSettings::IOS_APP_ID},
    {"GOOGLE_ANALYTICS_TRACKER_ID_ANDROID", &TOLVSettings::GOOGLE_ANALYTICS_TRACKER_ID_ANDROID},
    {"GOOGLE_ANALYTICS_TRACKER_ID_IOS", &TOLVSettings::GOOGLE_ANALYTICS_TRACKER_ID_IOS},
};

// Takes the text only if the whole of it is one finite number: "60" gives 60, while "60s" stops at
// the s and gives nothing. from_chars skips no leading space and ignores the locale, so " 60" and
// "1,5" fail as well.
std::optional<float> decimal(std::string_view text) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", hence the separate test for a finite value.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

// The pointer leads into this object, so writing through it changes the settings in place, and it
// must not outlive them.
std::string* TOLVSettings::identifier(std::string_view field) {
  for (const NamedField& named : kStrings)
    if (named.name == field && named.name != "ANDROID_PACKAGE" && named.name != "NAME" &&
        named.name != "SETTINGS_SERVER")
      return &(this->*named.field);
  return nullptr;
}

// `error` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<TOLVSettings> readTOLVSettings(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed || !doc.document_element()) {
    error = std::string("not a well-formed document: ") + parsed.description();
    return std::nullopt;
  }
  TOLVSettings settings;
  for (const pugi::xml_node& child : doc.document_element().children()) {
    // Stray text between the elements is a child node too, and is passed over here.
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "Brand") {
      ApplicationBrand& b = settings.Brand;
      const std::pair<const char*, std::string*> brandFields[] = {
          {"BrandName", &b.BrandName},
          {"MoreAppURL_Android", &b.MoreAppURL_Android},
          {"MoreAppsURL_iOS", &b.MoreAppsURL_iOS},
          {"FB_URL", &b.FB_URL},
          {"Twitter_URL", &b.Twitter_URL},
          {"GPlus_URL", &b.GPlus_URL},
          {"AppLovinAppID", &b.AppLovinAppID}};
      // An attribute that is absent keeps the value so far, but one present and empty sets the
      // field to an empty string.
      for (const auto& [attr, target] : brandFields)
        if (const pugi::xml_attribute a = child.attribute(attr)) *target = a.value();
      // Brand has no row in the table, so going on would report it as an unknown field.
      continue;
    }
    if (name == "BUNDLE_VERSION" || name == "AD_SHOW_DELAY") {
      const auto value = decimal(child.text().get());
      // Zero is allowed. An empty element reads as "" and so is an error here, unlike for the
      // string fields.
      if (!value || *value < 0.0f) {
        error = std::string("<") + child.name() + "> is not a decimal number";
        return std::nullopt;
      }
      (name == "BUNDLE_VERSION" ? settings.BUNDLE_VERSION : settings.AD_SHOW_DELAY) = *value;
      continue;
    }
    bool known = false;
    for (const NamedField& named : kStrings) {
      if (named.name == name) {
        // An empty element replaces the default with an empty string, and of repeated elements the
        // last one wins.
        settings.*named.field = child.text().get();
        known = true;
      }
    }
    if (!known) {
      error = std::string("unknown field <") + child.name() + ">";
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace ads
