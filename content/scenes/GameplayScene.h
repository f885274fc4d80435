#pragma once
// The "Gameplay" scene: the endless traffic ride.

namespace engine {
class World;
}

namespace content {

struct GameArt;

void buildGameplayScene(engine::World& world, GameArt& art);

}  // namespace content
