#pragma once
// Every key the game keeps in the settings store, defined once: the fixed keys by name, and the
// keys built at run time by the small functions below. Components use these names, never a
// quoted key of their own, so a typo cannot split one value into two.
//
// Types and absent values: integers read 0, floats 0.0 and strings "" when never written.
// Flags are integers 0 and 1, except "SoundOn", where 0 means sound on.

#include <string>
#include <string_view>

namespace core::StoreKeys {

// Wallet and balances (int).
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view TotalDiamonds = "TotalDiamonds";
inline constexpr std::string_view BusTotalCoins = "BusTotalCoins";  // earlier garage; never raised

// Garage choices (int indexes) and the earlier garage's choices and unlocks (int).
inline constexpr std::string_view SelectedVehicleNum = "SelectedVehicleNum";
inline constexpr std::string_view SelectedEnvNum = "SelectedEnvNum";
inline constexpr std::string_view SelectedOptionNum = "SelectedOptionNum";  // 0 sunny .. 3 snow
inline constexpr std::string_view SelectedBus = "SelectedBus";
inline constexpr std::string_view SelectedEnv = "SelectedEnv";
inline constexpr std::string_view LockBus1 = "LockBus1";
inline constexpr std::string_view LockBus2 = "LockBus2";
inline constexpr std::string_view LockEnv1 = "LockEnv1";

// Ride store and ride results.
inline constexpr std::string_view NitrousCount = "NitrousCount";  // int, at most 100
inline constexpr std::string_view MagnetCount = "MagnetCount";    // int, 0..4
// Metres; written and read as an integer by the end-of-ride status and as a float by the
// animated end score (the store converts between the two).
inline constexpr std::string_view BestDistance = "BestDistance";
inline constexpr std::string_view AdCounter = "AdCounter";          // int, rides ended
inline constexpr std::string_view TiltPlayTimes = "tiltPlayTimes";  // int

// Levels (int).
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view TotalLevels = "TotalLevels";
inline constexpr std::string_view UnlockedLevelsCount = "UnlockedLevelsCount";

// Settings.
inline constexpr std::string_view SoundOn = "SoundOn";            // int, inverted: 0 = sound on, 1 = muted
inline constexpr std::string_view QualityLevel = "QualityLevel";  // int
inline constexpr std::string_view BackgroundMusicVolume = "BackgroundMusicVolume";  // float
inline constexpr std::string_view EffectsVolume = "EffectsVolume";                  // float
inline constexpr std::string_view UserName = "UserName";  // string; "GUEST" = no name entered yet
inline constexpr std::string_view FirstTimeLaunch = "FirstTimeLaunch";  // int flag
inline constexpr std::string_view FirstTimeTruck = "FirstTimeTruck";    // int flag
// int flag: the player has finished the ride's step-by-step tutorial, so rides go without it.
inline constexpr std::string_view TutorialDone = "TutorialDone";

// Scene flow (strings: scene names).
inline constexpr std::string_view TOLVSceneToLoadName = "TOLVSceneToLoadName";
inline constexpr std::string_view StoreBackScene = "StoreBackScene";
inline constexpr std::string_view ProductBackScene = "ProductBackScene";

// Daily rewards.
inline constexpr std::string_view LastSavedTime = "LastSavedTime";  // string, local date and time
inline constexpr std::string_view NextDailyRewardToShowIndex = "NextDailyRewardToShowIndex";  // int
inline constexpr std::string_view DailyRewardToShowNow = "DailyRewardToShowNow";  // int, -1 = none

// Language.
inline constexpr std::string_view IsEnglishLanguage = "IsEnglishLanguage";  // int font index
inline constexpr std::string_view LanguageText = "LanguageText";            // string
inline constexpr std::string_view LanguageSound = "LanguageSound";          // int
inline constexpr std::string_view QRBLastLanguage = "QRB_lastLanguage";     // string
inline constexpr std::string_view ForFirstTime = "forfirsttime";            // int, 100 once shown

// Notices and rating.
inline constexpr std::string_view UpdateDialogueSkip = "UpdateDialogueSkip";            // int
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";                      // int flag
inline constexpr std::string_view RatingSystemDisabled = "RatingSystemDisabled";        // int flag
inline constexpr std::string_view LastLaunchTime = "LastLaunchTime";                    // string
inline constexpr std::string_view DayBasedRatingTimeStart = "DayBasedRatingTimeStart";  // string
inline constexpr std::string_view LaunchedCount = "LaunchedCount";                      // int
inline constexpr std::string_view DayBasedRatingRemindMeLatterStarted =
    "DayBasedRatingRemindMeLatterStarted";  // int flag
inline constexpr std::string_view LaunchCountRemindMeLatterStarted =
    "LaunchCountRemindMeLatterStarted";  // int flag

// Developer tools and spare controllers (int).
inline constexpr std::string_view ImageName = "ImageName";
inline constexpr std::string_view Number = "number";
inline constexpr std::string_view LevNo = "LevNo";
inline constexpr std::string_view LockedFrom = "LockedFrom";

// The game's window as the player left it, restored at the next start (int; window points).
inline constexpr std::string_view WindowX = "WindowX";
inline constexpr std::string_view WindowY = "WindowY";
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view WindowFullScreen = "WindowFullScreen";  // int flag

// Every fixed key above, for tools and checks that walk the whole vocabulary.
// clang-format off
inline constexpr std::string_view AllFixed[] = {
    TotalCoins, TotalDiamonds, BusTotalCoins, SelectedVehicleNum, SelectedEnvNum,
    SelectedOptionNum, SelectedBus, SelectedEnv, LockBus1, LockBus2, LockEnv1, NitrousCount,
    MagnetCount, BestDistance, AdCounter, TiltPlayTimes, SelectedLevel, TotalLevels,
    UnlockedLevelsCount, SoundOn, QualityLevel, BackgroundMusicVolume, EffectsVolume, UserName,
    FirstTimeLaunch, FirstTimeTruck, TutorialDone, TOLVSceneToLoadName, StoreBackScene, ProductBackScene,
    LastSavedTime, NextDailyRewardToShowIndex, DailyRewardToShowNow, IsEnglishLanguage,
    LanguageText, LanguageSound, QRBLastLanguage, ForFirstTime, UpdateDialogueSkip, PrivacyPolicy,
    RatingSystemDisabled, LastLaunchTime, DayBasedRatingTimeStart, LaunchedCount,
    DayBasedRatingRemindMeLatterStarted, LaunchCountRemindMeLatterStarted, ImageName, Number,
    LevNo, LockedFrom, WindowX, WindowY, WindowWidth, WindowHeight, WindowFullScreen};
// clang-format on

// Keys built at run time.

// A garage item's unlock flag (int): its list's prefix followed by its id.
inline std::string itemUnlock(std::string_view prefix, int id) {
  return std::string(prefix) + std::to_string(id);
}

// Units owned of a product (int): "Product" followed by the product id.
inline std::string product(int productId) { return "Product" + std::to_string(productId); }

// The earlier garage's pop-up purchase flag (int): "isBIKE" + the "SelectedBus" value +
// "Purchased".
inline std::string bikePurchased(int selectedBus) {
  return "isBIKE" + std::to_string(selectedBus) + "Purchased";
}

// The interface colour theme: one float channel (0..1) of one of four colours, 16 keys.
inline constexpr std::string_view ThemeColors[] = {"MainColor", "SecondaryColor", "TextColor",
                                                   "SecondaryTextColor"};
inline constexpr char ThemeChannels[] = {'R', 'G', 'B', 'A'};
inline std::string themeChannel(std::string_view color, char channel) { return std::string(color) + channel; }

// The first-visit marker of a scene (int, present once shown): the scene's name itself.
inline std::string sceneVisited(std::string_view sceneName) { return std::string(sceneName); }

// Occurrences of a rating event since the last prompt (int): the event's name itself.
inline std::string ratingEvent(std::string_view eventName) { return std::string(eventName); }

// The information notice's flag for one version (int): "InformationVersion" + the version as
// text, for example "InformationVersion2.5".
inline std::string informationVersion(std::string_view versionText) {
  return "InformationVersion" + std::string(versionText);
}

// Calls of an advertising moment skipped since its last ad (int): the moment's name + "SkipCount".
inline std::string skipCount(std::string_view momentName) { return std::string(momentName) + "SkipCount"; }

}  // namespace core::StoreKeys
