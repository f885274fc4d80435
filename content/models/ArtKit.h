#pragma once
// What every model builder draws on: the shared palette, the models already built and the
// pictures already drawn. A model is built once per name and then shared by every object
// showing it (forty trees of one kind are one mesh and one material set, drawn in one batch).
// Pictures drawn in code (dashboard and button faces, cloud skies) are kept the same way, so a
// ride that starts again neither draws them again nor hands the renderer new copies to upload.
// One kit per game run, made before the first scene is built and passed to the builders.

#include <map>
#include <memory>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/models/Palette.h"
#include "engine/render/Texture.h"

namespace content {

class ArtKit {
 public:
  Palette palette;

  // The model called `name`, made by `build(ModelBuilder&)` the first time it is asked for.
  template <typename Build>
  const Model& model(const std::string& name, Build&& build) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    ModelBuilder builder(palette);
    build(builder);
    return models_.emplace(name, builder.finish(name)).first->second;
  }

  std::size_t modelCount() const { return models_.size(); }

  // The picture called `name`, made by `draw()` the first time it is asked for. Shared by every
  // scene build: never edit one after it is handed out.
  template <typename Draw>
  std::shared_ptr<engine::Texture> picture(const std::string& name, Draw&& draw) {
    auto& slot = pictures_[name];
    if (!slot) slot = draw();
    return slot;
  }

  std::size_t pictureCount() const { return pictures_.size(); }

 private:
  std::map<std::string, Model> models_;
  std::map<std::string, std::shared_ptr<engine::Texture>> pictures_;
};

}  // namespace content
