#pragma once
// The advertisement settings document and the brand document, read and checked whole before
// anything is applied: a document either yields its complete contents or the reason it cannot
// be used, so a bad document on the server never leaves the settings half-replaced.
//
// The settings document (every element found by its tag name anywhere; the root's name unread):
//   <ApplicationBrandName Value="Maker"/>   <AdShowDelay Value="60"/>
//   <AdvertisementIcons><DelayPerAd Value="5"/>
//     <Icons><One><Icon Value="https://..."/><PlayStoreURL Value="https://..."/></One></Icons>
//   </AdvertisementIcons>
//   <Advertisement Name="GameFail"><SkipCount>0</SkipCount>
//     <AdvertisementType Name="VexaAd"><Percentage>50</Percentage></AdvertisementType>
//   </Advertisement>
//   <FailureStack><AdvertisementType Name="Vungle"/>...</FailureStack>
//   <AdvertisementIDs><AdvertisementID Name="Admob">
//     <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>...</Value></AdvertisementIDName>
//   </AdvertisementID></AdvertisementIDs>
//   <UpdateVersionDialogue><SkipCount>2</SkipCount><Text>..</Text><LiveVersion Value="1.2"/>
//   </UpdateVersionDialogue>
//   <InformationDialogue><Text/><Heading/><InformationVersion>3</InformationVersion></...>
//   <PrivacyDialogue><Text/><PrivacyURL>https://...</PrivacyURL></PrivacyDialogue>
//
// A document is refused when it is not well-formed XML, when an `Advertisement` lacks its `Name`,
// its `SkipCount` or any `AdvertisementType`, when an `AdvertisementType` lacks its `Name` or
// `Percentage`, when a number does not parse or is out of range, or when a list is longer than
// the game could use.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdvertisementTypes.h"

namespace ads {

struct AdvertisementInfo {
  AdvertisementType Type = AdvertisementType::NONE;
  std::string RawType;
  int Percentage = 0;
  int RandomRangeStart = 0;
  int RandomRangeEnd = 0;
};

struct AdvertisementEvent {
  std::string RawName;
  AdvertisementEventType DefinedName = AdvertisementEventType::Default;
  std::vector<AdvertisementInfo> Advertisements;
  int MaximumPercentage = 0;
  int SkipCount = 0;

  // Each entry's half-open range of draws, laid end to end in order.
  void RefreshAdvertisementRandomRangeLimits();
  bool TestExistenceOfAdvertisement(AdvertisementType type) const;
};

struct IconAd {
  std::string IconURL;
  std::string PlayStoreURL;
};

struct ApplicationBrand {
  std::string BrandName;
  std::string MoreAppURL_Android;
  std::string MoreAppsURL_iOS;
  std::string FB_URL;
  std::string Twitter_URL;
  std::string GPlus_URL;
  std::string AppLovinAppID;  // the banner network's key
};

struct UpdateDialogueSettings {
  int SkipCount = 0;
  std::string Text;
  std::optional<float> LiveVersion;
};
struct InformationDialogueSettings {
  std::string Text;
  std::string Heading;
  float InformationVersion = 0.0f;
};
struct PrivacyDialogueSettings {
  std::string Text;
  std::string PrivacyURL;
};

// Everything one settings document says, ready to apply at once.
struct AdSettings {
  std::string ApplicationBrandName;
  std::optional<float> AdShowDelay;  // when the document gives one
  bool hasIcons = false;             // an AdvertisementIcons element
  std::optional<float> DelayPerAd;
  std::optional<std::vector<IconAd>> Icons;
  std::vector<AdvertisementEvent> AdEvents;  // ranges already laid out
  std::vector<AdvertisementType> FailureStack;
  bool failureStackGiven = false;  // the document listed one (else the default order)
  bool hasIdentifiers = false;     // an AdvertisementIDs element
  // Packed identifier field name ("AD_UNIT_ID_ANDROID") -> the non-empty value to use.
  std::map<std::string, std::string> identifiers;
  std::optional<UpdateDialogueSettings> updateDialogue;
  std::optional<InformationDialogueSettings> informationDialogue;
  std::optional<PrivacyDialogueSettings> privacyDialogue;
};

// The failure order used when a document gives none.
std::vector<AdvertisementType> defaultFailureStack();

AdvertisementEventType GetAdEventType(std::string_view name);  // "Default" for unknown names
AdvertisementType GetAdType(std::string_view name);            // Admob for unknown names
const char* networkName(AdvertisementType type);

// The document's contents, or nothing with the reason in `error`.
std::optional<AdSettings> readAdSettings(std::string_view xml, std::string& error);

struct BrandDocument {
  bool hasBrands = false;                 // a Brands element was there
  std::optional<ApplicationBrand> brand;  // the Brand named as asked, when there is one
};
// The brand document's entry for `brandName`, or nothing with the reason in `error`.
std::optional<BrandDocument> readBrandDocument(std::string_view xml, std::string_view brandName,
                                               std::string& error);

// The built-in document used when neither the local copy nor the packed fallback exists.
std::string_view builtInAdSettingsDocument();

}  // namespace ads
