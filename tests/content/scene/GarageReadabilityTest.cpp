// The garage and its frames for a player's eyes and fingers: every text's capitals stand
// 11 pixels tall on a screen 360 pixels wide, and every button is a large enough target
// with room around it, whichever buttons show together.
#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content_test {
namespace {

namespace names = content::names;

// The view is 1.125 world units wide: 320 pixels a unit on a screen 360 pixels wide.
constexpr float kPixelsPerUnit = 360.0f / 1.125f;
// Capitals and digits of the game's font stand this part of its line height.
constexpr float kCapitalsOfLine = 0.729f / 1.164f;
constexpr float kSmallestCapitals = 11.0f; // pixels
// A touch target with a banner taking 64 of 640 pixels: 288 pixels a unit.
constexpr float kBannerPixelsPerUnit = 576.0f / 2.0f;
constexpr float kSmallestTarget = 44.0f; // pixels
constexpr float kSmallestGap = 8.0f;     // pixels

bool isUnder(const engine::Transform& _child, const engine::Transform& _root) {
    for (const engine::Transform* t = &_child; t; t = t->parent()) {
        if (t == &_root) {
            return true;
        }
    }
    return false;
}

void expectReadableTexts(ContentScene& _scene, const std::string& _what) {
    const engine::Transform& menu = _scene.object(names::kMenu).transform();
    int checked = 0;
    for (const auto& object : _scene.t.world().objects()) {
        const auto* label = object->getComponent<engine::TextLabel>();
        if (!label || !object->activeInHierarchy() || !isUnder(object->transform(), menu)) {
            continue;
        }
        const float line = label->fontSize() * std::abs(object->transform().lossyScale().y);
        EXPECT_GE(line * kCapitalsOfLine * kPixelsPerUnit, kSmallestCapitals)
            << _what << ": " << object->name() << " \"" << label->text() << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 10) << _what;
}

struct Target {
    std::string name;
    engine::Vec3 centre, size;
};

std::vector<Target> shownButtons(ContentScene& _scene) {
    std::vector<Target> targets;
    for (const auto& object : _scene.t.world().objects()) {
        const auto* box = object->getComponent<engine::BoxCollider>();
        const std::string& tag = object->tag();
        if (box && box->isActiveAndEnabled() &&
            (tag == "but" || tag == "but2" || tag == C_Menu::mk_tagSound)) {
            targets.push_back({object->name(), box->worldCenter(), box->worldSize()});
        }
    }
    return targets;
}

// Buttons under an open frame's background are not on offer: only the frame's own.
void expectLargeTargetsApart(const std::vector<Target>& _targets, const std::string& _what) {
    for (size_t i = 0; i < _targets.size(); ++i) {
        const Target& a = _targets[i];
        EXPECT_GE(std::min(a.size.x, a.size.y) * kBannerPixelsPerUnit, kSmallestTarget)
            << _what << ": " << a.name;
        for (size_t k = i + 1; k < _targets.size(); ++k) {
            const Target& b = _targets[k];
            const float gapX = std::abs(a.centre.x - b.centre.x) - (a.size.x + b.size.x) / 2;
            const float gapY = std::abs(a.centre.y - b.centre.y) - (a.size.y + b.size.y) / 2;
            EXPECT_GE(std::max(gapX, gapY) * kBannerPixelsPerUnit, kSmallestGap)
                << _what << ": " << a.name << " and " << b.name;
        }
    }
}

TEST(GarageReadability, TheGaragesTextsAndButtons) {
    ContentScene scene;
    scene.object(names::kButLeft).setActive(true);
    expectReadableTexts(scene, "garage");
    const std::vector<Target> targets = shownButtons(scene);
    EXPECT_EQ(targets.size(), 12u); // play, buy and jump share one place
    expectLargeTargetsApart(targets, "garage");
}

TEST(GarageReadability, TheFramesTextsAndButtons) {
    const std::function<void()> opens[] = {
        [] { C_Menu_FrameCarBuy::mc_this->f_Show(1); },
        [] { C_Menu_FrameSkiilTraining::mc_this->f_Show(C_Enums::CarSkill::down); },
    };
    for (const auto& open : opens) {
        ContentScene scene;
        open();
        ASSERT_TRUE(scene.stepUntil([] {
            const C_Menu_BaseFrame* frame = C_Menu_Frames::f_GetFrameActive();
            return frame && frame->m_status == C_Enums::FrameStatus::open;
        }));
        const C_Menu_BaseFrame& frame = *C_Menu_Frames::f_GetFrameActive();
        expectReadableTexts(scene, frame.gameObject().name());
        std::vector<Target> own;
        for (const Target& target : shownButtons(scene)) {
            if (isUnder(scene.object(target.name).transform(), frame.transform())) {
                own.push_back(target);
            }
        }
        ASSERT_EQ(own.size(), 1u);
        expectLargeTargetsApart(own, frame.gameObject().name());
    }
}

} // namespace
} // namespace content_test
