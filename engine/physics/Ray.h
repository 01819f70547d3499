#pragma once
// A ray for ray casts: where it starts and which way it runs (any non-zero length).
#include "engine/base/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

} // namespace engine
