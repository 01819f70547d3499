#pragma once
// What one camera draws this frame: how it clears, then its items in drawing order.
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"

#include <vector>

namespace engine {

struct DrawList {
    const Camera* camera = nullptr;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    std::vector<DrawItem> items;
};

} // namespace engine
