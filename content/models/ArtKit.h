#pragma once
// What every model builder draws on: the shared palette and the models already built. A model
// is built once per name and then shared by every object showing it (forty trees of one kind
// are one mesh and one material set, drawn in one batch). One kit per game run, made before
// the first scene is built and passed to the builders.

#include <map>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/models/Palette.h"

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

 private:
  std::map<std::string, Model> models_;
};

}  // namespace content
