#pragma once
// Kept for the scene data; it does nothing.

#include "engine/core/Component.h"

namespace ride {

class rigidbodyTravel : public engine::Component {};

}  // namespace ride
