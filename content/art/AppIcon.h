#pragma once
// The game's home-screen icon, painted from its own art: the garage backdrop filling the
// square with the first player car standing in its middle. The maskable kind keeps the car
// inside the central circle that every launcher's mask leaves whole (radius 0.4 of the size).
#include "engine/render/Image.h"

#include <memory>

namespace content {

class AppIcon {
public:
    AppIcon() = delete;

    enum class Kind { any, maskable };

    // A size × size opaque picture.
    static std::unique_ptr<engine::Image> paint(int size, Kind kind);
};

} // namespace content
