#pragma once
// The ad networks and the moments of play that ask for an ad, with the numbers the advertisement
// settings document stores them as.

namespace ads {

enum class AdvertisementType {
  NONE = 0,
  Admob = 1,
  Chartboost = 2,
  VexaAd = 3,
  AppLovin = 4,
  AdColony = 5,
  Vungle = 6,
  IconAd = 7,
};

enum class AdvertisementEventType {
  Default = 0,
  GameStart = 1,
  PlayButtonPress = 2,
  SelectionScene = 3,
  GameplayStart = 4,
  GamePause = 5,
  GameComplete = 6,
  GameFail = 7,
  GameplayHome = 8,
  MainMenuExitDialogue = 9,
  GameplayExitDialogue = 10,
};

// The moment's name as the settings document and the log spell it ("GameFail").
const char* momentName(AdvertisementEventType moment);

}  // namespace ads
