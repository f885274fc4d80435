#pragma once
// Reads the packed gameplay settings record from its XML text (assets/GameplaySettings.xml):
//
//   <GameplaySettings>
//     <TargetFrameRate>60</TargetFrameRate>            frames per second
//     <vSync>DontvSync</vSync>                         or EqualOfRefreshRate, HalfOfRefreshRate
//     <TotalLevels>10</TotalLevels>                    0 to TOLVGameplaySettings::MaxLevels
//     <ButtonsTypeInLevelSelection>SimpleButtons</ButtonsTypeInLevelSelection>
//     <ButtonsTypeInLevelSelectionIndex>0</ButtonsTypeInLevelSelectionIndex>
//     <AlwaysShowDailyRewardOnStart>false</AlwaysShowDailyRewardOnStart>
//     <HoursToCheckBeforeNextReward>24</HoursToCheckBeforeNextReward>   hours, 0 or more
//     <DailyRewards>true</DailyRewards>
//     <MAIN_MENU_NAME>MainMenu</MAIN_MENU_NAME>
//     <Products>
//       <Product ProductName="..." Consumeable="true" AmmountToAddWhenPurchased="1"
//                PurchaseWithCoins="true" PriceInCoins="500"
//                PurchaseWithDiamonds="false" PriceInDiamonds="0"/>
//     </Products>
//   </GameplaySettings>
//
// Every field may be left out and keeps its default; enumerations are written by name or by
// number, flags as true or false. Products are numbered 0, 1, 2, ... in the order written.
// Anything else (a misspelt or repeated field, a value that is not of its type, a negative
// price, more levels than the game can show) makes the whole text unreadable, so an authoring slip
// is reported instead of half-applied.

#include <optional>
#include <string>
#include <string_view>

#include "core/TOLVGameplaySettings.h"

namespace core {

// The record, or nothing with the reason in `error`.
std::optional<TOLVGameplaySettings> readGameplaySettings(std::string_view xml, std::string& error);

}  // namespace core
