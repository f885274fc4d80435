#pragma once
// The ad layer's object templates, kept for the whole run: the rating request, the update,
// privacy and information notices, and the cross-promotion icon. Each has a canvas of its own,
// so a copy shows over whichever scene is up.

namespace engine {
class World;
}
namespace ads {
class AdLayer;
}

namespace content {

// Builds the templates, hidden, under the layer's kept object and hands them to the layer.
void buildAdTemplates(engine::World& world, ads::AdLayer& layer);
// The watchers that show this run's notices and the launch rating request in a scene.
void placeNoticeWatchers(engine::World& world);

}  // namespace content
