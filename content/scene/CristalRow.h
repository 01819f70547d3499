#pragma once
// A row of the five crystal colours, each an icon with a count label beside it, centred
// on its object: what the garage and the finish screen show the player's crystals with.
#include "engine/base/Math.h"

#include <vector>

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

namespace content {

class SceneKit;

class CristalRow {
public:
    CristalRow() = delete;

    // The count labels in colour order, under _row; _step is the distance between items.
    static std::vector<engine::TextLabel*> build(const SceneKit& _kit, engine::GameObject& _row,
                                                 float _step, float _fontSize,
                                                 engine::Color _color);
};

} // namespace content
