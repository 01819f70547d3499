/*
 * Lays out an icon and a count label for each crystal colour along a row. Only the labels are
 * handed back, for the caller to write the counts into; until then they read "0".
 */
#include "content/scene/CristalRow.h"

#include "content/art/Art.h"
#include "content/scene/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/shell/C_Enums.h"

#include <string>

namespace content {

namespace {
constexpr float kIconScale = 0.6f;
// The icon's centre lies this far left of the item's place, its count starts at it.
constexpr float kIconLead = 0.045f;
} // namespace

std::vector<engine::TextLabel*> CristalRow::build(const SceneKit& _kit, engine::GameObject& _row,
                                                  float _step, float _fontSize,
                                                  engine::Color _color) {
    std::vector<engine::TextLabel*> labels;
    constexpr int kCount = C_Enums::kCristalColorCount;
    for (int k = 0; k < kCount; ++k) {
        const auto color = static_cast<C_Enums::CristalColor>(k);
        // Centres the row on its object: with five colours and a step of 0.21 the places run from
        // -0.42 through 0 to 0.42.
        const float x = _step * (static_cast<float>(k) - (kCount - 1) / 2.0f);
        const std::string name(C_Enums::ToString(color));
        _kit.sprite("icon_" + name, _row, {x - kIconLead, 0.0f, 0.0f}, Art::cristal(color))
            .transform()
            .setLocalScale({kIconScale, kIconScale, 1.0f});
        engine::TextLabel& label =
            _kit.label("count_" + name, _row, {x, 0.0f, 0.0f}, "0", _fontSize, _color);
        label.setAnchor(engine::TextAnchor::MiddleLeft);
        // Pushed in enum order, so a colour's value is also its label's index.
        labels.push_back(&label);
    }
    return labels;
}

} // namespace content
