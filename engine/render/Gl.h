#pragma once
// The GL function table. Included before any other GL header (SDL's included), as libepoxy
// requires; only engine/render's own sources include it.

#include <epoxy/gl.h>
