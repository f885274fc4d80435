#pragma once
// A marker on the bicycle's lights and siren: it has no fields and does nothing. The dashboard
// switches the lamps through the bicycle controller instead.

#include "engine/core/Component.h"

namespace cockpit {

class LightAndSirenManager : public engine::Component {};

}  // namespace cockpit
