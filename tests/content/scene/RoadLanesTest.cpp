// The road pictures as the race shows them: read through the road mesh's width, each of
// the two lanes is centred on one of the car's side positions, and no marking lies under
// the car, whose picture is 0.2 wide.
#include "tests/content/scene/ContentScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace content_test {
namespace {

constexpr float kCarHalfWidth = 0.1f;
// Colours this far apart in a channel are different paint, not the grain of the asphalt.
constexpr float kPaint = 0.25f;

bool samePaint(engine::Color _a, engine::Color _b) {
    return std::abs(_a.r - _b.r) < kPaint && std::abs(_a.g - _b.g) < kPaint &&
           std::abs(_a.b - _b.b) < kPaint;
}

// The first column from _from in direction _step whose paint differs from _from's;
// -1 or the width when the row has none.
int boundary(const engine::Image& _image, int _row, int _from, int _step) {
    const engine::Color lane = _image.pixel(_from, _row);
    int x = _from;
    while (x >= 0 && x < _image.width() && samePaint(_image.pixel(x, _row), lane)) {
        x += _step;
    }
    return x;
}

TEST(SceneRoad, EachLaneIsCentredOnASidePositionWithNoMarkingUnderTheCar) {
    ContentScene scene;
    const C_GameRoad& road = *C_GameRoad::mc_this;
    const engine::Transform& surface = road.mh_render->transform();
    const float width = surface.lossyScale().x;
    const float centre = surface.position().x;
    for (size_t look = 0; look < road.mp_matRoad.size(); ++look) {
        SCOPED_TRACE(look);
        const engine::Material& material = road.mp_matRoad[look];
        ASSERT_EQ(material.tiling.x, 1.0f);
        const engine::Image& image = *material.image;
        const float pixelsPerUnit = static_cast<float>(image.width()) / width;
        auto column = [&](float _x) {
            return (_x - centre) * pixelsPerUnit + static_cast<float>(image.width()) / 2.0f;
        };
        for (float side : {-1.0f, 1.0f}) {
            const float lane = side * C_GameCar::m_posSideWidth;
            const int from = static_cast<int>(std::floor(column(lane)));
            for (int row = 0; row < image.height(); ++row) {
                SCOPED_TRACE(testing::Message() << "side " << side << " row " << row);
                const int left = boundary(image, row, from, -1);
                const int right = boundary(image, row, from, 1);
                ASSERT_GE(left, 0) << "no marking left of the lane";
                ASSERT_LT(right, image.width()) << "no marking right of the lane";
                // The lane's middle, between the two markings, is the side position.
                const float middle = (static_cast<float>(left + 1) + static_cast<float>(right)) / 2;
                ASSERT_NEAR(middle, column(lane), 1.5f);
                // The car fits between them.
                ASSERT_LT(static_cast<float>(left + 1), column(lane - kCarHalfWidth));
                ASSERT_GT(static_cast<float>(right), column(lane + kCarHalfWidth));
            }
        }
    }
}

} // namespace
} // namespace content_test
