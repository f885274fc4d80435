#pragma once
// What a mesh occupies, and what a renderer occupies in the world: the shared box of
// engine/math/Geometry.h.

#include "engine/math/Geometry.h"
