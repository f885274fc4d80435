#pragma once
// The packed advertisement settings ("TOLV Ids"): the maker brand, the package identifier and
// version, the least time between ads, the ad networks' account identifiers and the address of
// the settings server. The account identifiers are account settings of the maker; the defaults
// are placeholders equal to each field's name. The shipped server address is empty, so the game
// runs offline on its packed settings until a developer points it at a server.

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdSettingsDocument.h"

namespace ads {

struct TOLVSettings {
  ApplicationBrand Brand;
  std::string ANDROID_PACKAGE = "ANDROID_PACKAGE";
  std::string NAME = "NAME";
  float BUNDLE_VERSION = 1.0f;
  float AD_SHOW_DELAY = 60.0f;
  std::string SETTINGS_SERVER;  // "http://127.0.0.1:8080"; empty: no server, offline

  std::string FLURRY_API_ANDROID = "FLURRY_API_ANDROID";
  std::string FLURRY_API_IOS = "FLURRY_API_IOS";
  std::string VEXA_ADS_ANDROID = "VEXA_ADS_ANDROID";
  std::string VEXA_ADS_IOS = "VEXA_ADS_IOS";
  std::string VEXA_PROJECT_ID_ANDROID = "VEXA_ADS_ANDROID";
  std::string VEXA_PROJECT_ID_IOS = "VEXA_ADS_ANDROID";
  std::string AD_UNIT_ID_ANDROID = "AD_UNIT_ID_ANDROID";
  std::string AD_UNIT_ID_IOS = "AD_UNIT_ID_IOS";
  std::string AD_UNIT_ID_INTERSTETIAL_ANDROID = "AD_UNIT_ID_INTERSTETIAL_ANDROID";
  std::string AD_UNIT_ID_INTERSTETIAL_IOS = "AD_UNIT_ID_INTERSTETIAL_IOS";
  std::string VUNGLE_APP_ID_ANDROID = "VUNGLE_APP_ID_ANDROID";
  std::string VUNGLE_APP_ID_IOS = "VUNGLE_APP_ID_IOS";
  std::string VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID = "VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID";
  std::string VUNGLE_PLACEMENT_REFERENCE_ID_IOS = "VUNGLE_PLACEMENT_REFERENCE_ID_IOS";
  std::string ADCOLONY_APP_ID_ANDROID = "ADCOLONY_APP_ID_ANDROID";
  std::string ADCOLONY_APP_ID_IOS = "ADCOLONY_APP_ID_IOS";
  std::string ADCOLONY_APP_ZONE_ID_ANDROID = "ADCOLONY_APP_ZONE_ID_ANDROID";
  std::string ADCOLONY_APP_ZONE_ID_IOS = "ADCOLONY_APP_ZONE_ID_IOS";
  std::string IOS_APP_ID = "IOS_APP_ID";
  std::string GOOGLE_ANALYTICS_TRACKER_ID_ANDROID = "GOOGLE_ANALYTICS_TRACKER_ID_ANDROID";
  std::string GOOGLE_ANALYTICS_TRACKER_ID_IOS = "GOOGLE_ANALYTICS_TRACKER_ID_IOS";

  // Copies the seven brand fields.
  void SetApplicationBrand(const ApplicationBrand& brand) { Brand = brand; }
  // The identifier field of that name ("AD_UNIT_ID_ANDROID"), or null for another name.
  std::string* identifier(std::string_view field);
};

// The packed record from its XML text: <TOLVSettings><ANDROID_PACKAGE>..</ANDROID_PACKAGE>
// <Brand BrandName=".." .../> ...</TOLVSettings>; fields left out keep their defaults. Nothing,
// with the reason in `error`, for a text that is not well-formed or names an unknown field.
std::optional<TOLVSettings> readTOLVSettings(std::string_view xml, std::string& error);

}  // namespace ads
