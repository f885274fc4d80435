/*
 * Feeds XML text to the two document readers and compares the resulting structures, without
 * touching files or a server. The settings reader either returns a whole document's settings or
 * returns nothing and fills an error string, so the tests split into accepted documents and a
 * table of refused ones. Unknown names are mostly tolerated and mapped to defaults, while missing
 * names and unreadable numbers refuse everything. The brand reader is held to the same pattern,
 * with separate answers for a missing brand and a missing list.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdSettingsDocument.h"

namespace {

using ads::AdvertisementEventType;
using ads::AdvertisementType;

// Returns the parsed settings, or default ones after recording a failure with the reader's reason.
// EXPECT is used because the ASSERT macros cannot be used in a function that returns a value, and
// value_or keeps a refused document from being read through an empty optional.
ads::AdSettings read(const std::string& xml) {
  std::string error;
  auto settings = ads::readAdSettings(xml, error);
  EXPECT_TRUE(settings) << error;
  return settings.value_or(ads::AdSettings{});
}

const std::string kWeights = R"(<Root>
  <Advertisement Name="GameFail"><SkipCount>2</SkipCount>
    <AdvertisementType Name="VexaAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="Intro"><SkipCount>0</SkipCount>
    <AdvertisementType Name="Banner"><Percentage>10</Percentage></AdvertisementType>
  </Advertisement>
</Root>)";

// The second moment uses names the reader does not know. Intro becomes Default and Banner becomes
// Admob, so an unknown name is accepted, whereas a missing one refuses the document.
TEST(AdSettingsDocument, LaysOutWeightsAsHalfOpenRangesAndNamesUnknownsByDefault) {
  const ads::AdSettings settings = read(kWeights);
  ASSERT_EQ(settings.AdEvents.size(), 2u);
  const ads::AdvertisementEvent& fail = settings.AdEvents[0];
  EXPECT_EQ(fail.DefinedName, AdvertisementEventType::GameFail);
  EXPECT_EQ(fail.SkipCount, 2);
  EXPECT_EQ(fail.MaximumPercentage, 100);
  EXPECT_EQ(fail.Advertisements[0].RandomRangeStart, 0);
  EXPECT_EQ(fail.Advertisements[0].RandomRangeEnd, 50);
  // Each range starts where the one before it ends, so a draw from 0 to 99 matches exactly one
  // entry. MaximumPercentage is the sum, 50 + 50.
  EXPECT_EQ(fail.Advertisements[1].RandomRangeStart, 50);
  EXPECT_EQ(fail.Advertisements[1].RandomRangeEnd, 100);
  EXPECT_EQ(settings.AdEvents[1].DefinedName, AdvertisementEventType::Default) << "Intro";
  EXPECT_EQ(settings.AdEvents[1].Advertisements[0].Type, AdvertisementType::Admob) << "Banner";
  EXPECT_EQ(settings.FailureStack, ads::defaultFailureStack()) << "no FailureStack";
  EXPECT_FALSE(settings.hasIdentifiers);
}

TEST(AdSettingsDocument, FailureStackKeepsOrderAndLeavesOtherChildrenEmpty) {
  // An empty element counts the same as a missing one and gives the default order.
  EXPECT_EQ(read("<R><FailureStack/></R>").FailureStack, ads::defaultFailureStack());
  // Both FailureStack elements add to one list in document order. Names match whatever their case,
  // and the unrecognised child keeps its place as NONE, so the result has four entries and not
  // three.
  const ads::AdSettings settings = read(R"(<R><FailureStack>
      <AdvertisementType Name="admob"/><Other/><AdvertisementType Name="CHARTBOOST"/>
    </FailureStack><FailureStack><AdvertisementType Name="IconAd"/></FailureStack></R>)");
  EXPECT_EQ(settings.FailureStack,
            (std::vector<AdvertisementType>{AdvertisementType::Admob, AdvertisementType::NONE,
                                            AdvertisementType::Chartboost, AdvertisementType::IconAd}));
}

// The result maps a settings field name, not the XML name, to its new value. Spaces around the
// value are trimmed. An empty value leaves no entry, so the identifier already in use can stay.
// Group names are matched with their case, so the later admob group does not overwrite banner-1.
TEST(AdSettingsDocument, IdentifiersReplaceOnlyTheFieldsGivenNonEmpty) {
  const ads::AdSettings settings = read(R"(<R><AdvertisementIDs>
    <AdvertisementID Name="Admob">
      <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value> banner-1 </Value></AdvertisementIDName>
      <AdvertisementIDName Name="AdmobAdUnitInterstetialID"><Value></Value></AdvertisementIDName>
    </AdvertisementID>
    <AdvertisementID Name="admob">
      <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>wrong-case</Value></AdvertisementIDName>
    </AdvertisementID>
  </AdvertisementIDs></R>)");
  EXPECT_TRUE(settings.hasIdentifiers);
  EXPECT_EQ(settings.identifiers, (std::map<std::string, std::string>{{"AD_UNIT_ID_ANDROID", "banner-1"}}));
}

TEST(AdSettingsDocument, ReadsIconsDelaysAndDialogues) {
  const ads::AdSettings settings = read(R"(<R>
    <ApplicationBrandName Value="Maker"/><AdShowDelay Value="30.5"/>
    <AdvertisementIcons><DelayPerAd Value="4"/><Icons>
      <A><Icon Value="http://127.0.0.1/a.png"/><PlayStoreURL Value="https://store/a"/></A>
      <B><Icon Value="http://127.0.0.1/b.png"/></B></Icons></AdvertisementIcons>
    <UpdateVersionDialogue><SkipCount>3</SkipCount><Text>New</Text><LiveVersion Value="1.5"/></UpdateVersionDialogue>
    <InformationDialogue><Text>T</Text><Heading>H</Heading><InformationVersion>2</InformationVersion></InformationDialogue>
    <PrivacyDialogue><Text>P</Text><PrivacyURL>https://maker/privacy</PrivacyURL></PrivacyDialogue>
  </R>)");
  EXPECT_EQ(settings.ApplicationBrandName, "Maker");
  // The delay is optional. With value_or an absent one shows up as a failed comparison instead of
  // a read of an empty optional.
  EXPECT_FLOAT_EQ(settings.AdShowDelay.value_or(0), 30.5f);
  EXPECT_FLOAT_EQ(settings.DelayPerAd.value_or(0), 4.0f);
  ASSERT_TRUE(settings.Icons);
  ASSERT_EQ(settings.Icons->size(), 2u);
  // An icon without a store address is accepted and keeps an empty string, while an Icon element
  // without its Value is refused in the table further down.
  EXPECT_EQ((*settings.Icons)[1].PlayStoreURL, "");
  ASSERT_TRUE(settings.updateDialogue);
  EXPECT_EQ(settings.updateDialogue->SkipCount, 3);
  EXPECT_FLOAT_EQ(settings.updateDialogue->LiveVersion.value_or(0), 1.5f);
  ASSERT_TRUE(settings.informationDialogue);
  EXPECT_FLOAT_EQ(settings.informationDialogue->InformationVersion, 2.0f);
  ASSERT_TRUE(settings.privacyDialogue);
  EXPECT_EQ(settings.privacyDialogue->PrivacyURL, "https://maker/privacy");
}

// One document that must be refused. The name becomes part of the test's name, so it must be
// unique and made of letters and digits, or googletest rejects it.
struct Refusal {
  const char* name;
  const char* xml;
  // A piece of the expected error, usually the missing element or the offending value, so the rest
  // of the message can be reworded freely.
  const char* reasonPart;
};

class AdSettingsRefusal : public ::testing::TestWithParam<Refusal> {};

// Checks that a single bad part makes the reader return nothing at all, so a caller cannot end up
// with half of a document applied.
TEST_P(AdSettingsRefusal, RefusesTheWholeDocumentWithTheReason) {
  std::string error;
  EXPECT_FALSE(ads::readAdSettings(GetParam().xml, error));
  EXPECT_NE(error.find(GetParam().reasonPart), std::string::npos) << error;
}

// Rows cover broken XML, missing parts and values that are not usable numbers. 99999999999 is
// well-formed but larger than a 32-bit integer can hold, and -1 is a number but no valid count.
// NoMomentName lacks its networks too, yet the missing name has to be the reason given. A new rule
// in the reader needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Documents, AdSettingsRefusal,
    ::testing::Values(
        Refusal{"Empty", "", "well-formed"},
        Refusal{"Truncated", "<R><Advertisement Name=\"GameFail\"><SkipCount>0</Sk", "well-formed"},
        Refusal{"NoSkipCount",
                "<R><Advertisement Name=\"GameFail\"><AdvertisementType Name=\"Admob\">"
                "<Percentage>1</Percentage></AdvertisementType></Advertisement></R>",
                "SkipCount"},
        Refusal{"NoNetworks",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount></Advertisement></R>",
                "no <AdvertisementType>"},
        Refusal{"NoMomentName", "<R><Advertisement><SkipCount>0</SkipCount></Advertisement></R>", "Name"},
        Refusal{"NoNetworkName",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount><AdvertisementType>"
                "<Percentage>1</Percentage></AdvertisementType></Advertisement></R>",
                "Name"},
        Refusal{"NoPercentage",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount>"
                "<AdvertisementType Name=\"Admob\"/></Advertisement></R>",
                "Percentage"},
        Refusal{"WordForPercentage",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount><AdvertisementType "
                "Name=\"Admob\"><Percentage>half</Percentage></AdvertisementType></Advertisement></R>",
                "half"},
        Refusal{"NegativeSkipCount",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>-1</SkipCount><AdvertisementType "
                "Name=\"Admob\"><Percentage>1</Percentage></AdvertisementType></Advertisement></R>",
                "-1"},
        Refusal{"HugePercentage",
                "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount><AdvertisementType "
                "Name=\"Admob\"><Percentage>99999999999</Percentage></AdvertisementType></Advertisement></R>",
                "99999999999"},
        Refusal{"WordForDelay", "<R><AdShowDelay Value=\"soon\"/></R>", "soon"},
        Refusal{"DelayWithoutValue", "<R><AdShowDelay/></R>", "Value"},
        Refusal{"IconDelayNotANumber",
                "<R><AdvertisementIcons><DelayPerAd Value=\"\"/></AdvertisementIcons></R>", "DelayPerAd"},
        Refusal{"IconWithoutValue",
                "<R><AdvertisementIcons><Icons><A><Icon/></A></Icons></AdvertisementIcons></R>", "Value"},
        Refusal{"LiveVersionNotANumber",
                "<R><UpdateVersionDialogue><LiveVersion Value=\"v2\"/></UpdateVersionDialogue></R>", "v2"},
        Refusal{
            "InformationVersionNotANumber",
            "<R><InformationDialogue><InformationVersion>x</InformationVersion></InformationDialogue></R>",
            "x"},
        Refusal{"IdentifierWithoutName",
                "<R><AdvertisementIDs><AdvertisementID><AdvertisementIDName Name=\"a\"/>"
                "</AdvertisementID></AdvertisementIDs></R>",
                "Name"},
        Refusal{"FailureEntryWithoutName", "<R><FailureStack><AdvertisementType/></FailureStack></R>",
                "Name"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Guards the document that is used when no other copy exists. The checks go by position, so adding
// or reordering moments in it means changing the count and the index here.
TEST(AdSettingsDocument, BuiltInDocumentPassesItsOwnCheck) {
  const ads::AdSettings settings = read(std::string(ads::builtInAdSettingsDocument()));
  ASSERT_EQ(settings.AdEvents.size(), 4u);
  EXPECT_EQ(settings.AdEvents[2].DefinedName, AdvertisementEventType::PlayButtonPress);
  EXPECT_EQ(settings.AdEvents[2].Advertisements[0].Type, AdvertisementType::Chartboost);
}

// Keeps three successful outcomes apart: the brand was found, the list exists without it, or there
// is no list. A refused document is a fourth, told by an empty result.
TEST(BrandDocument, FindsTheNamedBrandAndRefusesStrayChildren) {
  std::string error;
  const auto found = ads::readBrandDocument(
      R"(<X><Brands><Brand Name="Other"/><Brand Name="Maker"><FB_URL Value="https://fb/maker"/>
         <AppLovinAppID Value="key"/></Brand></Brands></X>)",
      "Maker", error);
  ASSERT_TRUE(found) << error;
  ASSERT_TRUE(found->brand);
  EXPECT_EQ(found->brand->FB_URL, "https://fb/maker");
  EXPECT_EQ(found->brand->AppLovinAppID, "key");
  // A field the brand does not give comes back as an empty string and is no error.
  EXPECT_EQ(found->brand->Twitter_URL, "");

  const auto absent =
      ads::readBrandDocument("<X><Brands><Brand Name=\"Other\"/></Brands></X>", "Maker", error);
  ASSERT_TRUE(absent);
  EXPECT_TRUE(absent->hasBrands);
  EXPECT_FALSE(absent->brand);
  const auto none = ads::readBrandDocument("<X/>", "Maker", error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->hasBrands);

  // The stray Shop carries the wanted name and is still refused, since each child of the list must
  // be a Brand with a Name. Loose text inside the list is refused as well.
  for (const char* bad :
       {"<X><Brands><Brand/></Brands></X>", "<X><Brands><Shop Name=\"Maker\"/></Brands></X>",
        "<X><Brands>text</Brands></X>", "not xml"}) {
    EXPECT_FALSE(ads::readBrandDocument(bad, "Maker", error)) << bad;
  }
}

}  // namespace
