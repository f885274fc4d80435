#pragma once
// The game's sound switch, kept in the settings store under "SoundOn" (inverted: 0 or never
// written means sound on, 1 muted). It works through the mixer's "Effects" and "Music" groups,
// which every sound of the game plays through, so a source made at any time later in a scene
// is as silent as the ones that were there when the switch was read.

#include <string_view>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace sound {

inline constexpr std::string_view kEffectsGroup = "Effects";  // clicks, crash, traffic, dashboard
inline constexpr std::string_view kMusicGroup = "Music";      // the ride's and the menus' music

bool storedSoundOn(const engine::SettingsStore& store);
// Mutes or unmutes both groups (nothing happens in an engine without sound).
void applySoundSwitch(engine::Engine& engine, bool on);
// The stored switch applied, for the start of a scene.
void applyStoredSoundSwitch(engine::Engine& engine);

}  // namespace sound
