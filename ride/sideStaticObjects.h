#pragma once
// Kept for the scene data of roadside objects; it does nothing.

#include "engine/core/Component.h"

namespace ride {

class sideStaticObjects : public engine::Component {};

}  // namespace ride
