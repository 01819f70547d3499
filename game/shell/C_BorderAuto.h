#pragma once
// Pins its object to the left or right edge of the view when it starts, whatever the
// screen's aspect ratio. Only MiddleLeft and MiddleRight have an effect.
#include "engine/core/Component.h"
#include "engine/render/TextAnchor.h"

class C_BorderAuto : public engine::Component {
public:
    // Designer-set.
    engine::TextAnchor me_position = engine::TextAnchor::UpperLeft;

    void start() override;
};
