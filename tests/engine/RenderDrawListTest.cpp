/*
 * Checks the draw lists that a world step leaves in the render system: one list per enabled
 * camera, holding items for the renderers that camera sees. The tests build a scene through a
 * shared fixture, step the world and compare the items with values worked out by hand, by a plain
 * sort or by filling a new item. An item's sequence follows the creation order of the renderers,
 * so a test can trace an item back to the renderer it made. After changing a scene a test must
 * step again before it reads the lists.
 */
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using engine::Camera;
using engine::Color;
using engine::DrawItem;
using engine::DrawKind;
using engine::DrawList;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// A 720 x 1280 screen and a camera of half-height 1 at the origin: world (x, y) is at
// pixel (360 + 640 x, 640 + 640 y).
class DrawListTest : public testing::Test {
protected:
    // The camera stands at z -10, so sprites at z 0 lie in front of it and a larger z is further
    // away. The tests keep the pointer to change its mask, depth or size.
    DrawListTest() {
        auto& object = t->createObject("Main Camera");
        object.setTag("MainCamera");
        object.transform().setPosition({0, 0, -10});
        camera = &object.addComponent<Camera>();
    }

    // A picture of one world unit square.
    SpriteRenderer& addSprite(const std::string& name, Vec3 position = {},
                              GameObject* parent = nullptr) {
        // The position is set in world space after the object has its parent, so a scaled parent
        // shrinks the sprite but does not move it away from the given point.
        auto& object = t->createObject(name, parent);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<SpriteRenderer>();
        renderer.setSprite(sprite);
        return renderer;
    }

    // Steps the world and returns the items of the only list, so it suits scenes with one camera.
    // Each call advances a frame; the reference points into the render system's own list, so
    // finish reading it before stepping again.
    const std::vector<DrawItem>& items() {
        t.step();
        const auto& lists = t->render().drawLists();
        EXPECT_EQ(lists.size(), 1u);
        // Returned by reference when there is no list, so it has to outlive the call; being static
        // it does, and the failed expectation above is reported without reading a missing element.
        static const std::vector<DrawItem> none;
        return lists.empty() ? none : lists.front().items;
    }

    TestWorld t;
    Camera* camera = nullptr;
    std::shared_ptr<const engine::Image> image = std::make_shared<const engine::Image>(100, 100);
    // 100 pixels at 100 pixels per unit make the sprite one world unit wide and high.
    std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::fromImage(image, 100);
};

void expectCorners(const DrawItem& item, std::array<Vec2, 4> expected) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(item.corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(item.corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

TEST_F(DrawListTest, OrderedBySortingOrderThenFurthestFirstThenCreation) {
    struct Entry {
        int sortingOrder;
        float z;
    };
    // Order -2 comes first (entry 4). Among order 0, z 5 is furthest (2), and entries 1 and 3 tie
    // at z 0 and keep creation order. In order 1, z 2 (5) precedes z 0 (0).
    const Entry entries[] = {{1, 0}, {0, 0}, {0, 5}, {0, 0}, {-2, -3}, {1, 2}};
    for (const Entry& e : entries) {
        addSprite("s", {0, 0, e.z}).setSortingOrder(e.sortingOrder);
    }
    std::vector<uint32_t> order;
    for (const DrawItem& item : items()) {
        order.push_back(item.sequence);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 2, 1, 3, 5, 0}));
}

// Scenes made in the drawing order, against it and shuffled: the same order every time,
// with both zeros one distance.
TEST_F(DrawListTest, OrderHoldsHoweverFarTheCreationOrderIsFromIt) {
    struct Entry {
        int sortingOrder;
        float z;
        uint32_t sequence;
    };
    // The reference order: z is negated so that the larger one sorts first. 0.0f and -0.0f compare
    // equal, so such a pair falls through to the sequence.
    const auto before = [](const Entry& a, const Entry& b) {
        return std::tuple(a.sortingOrder, -a.z, a.sequence) <
               std::tuple(b.sortingOrder, -b.z, b.sequence);
    };
    std::vector<Entry> entries;
    uint64_t seed = 7;
    for (uint32_t i = 0; i < 300; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The top five bits give 0 to 31, shifted to -16 to 15, so many of the last hundred
        // sprites share a sorting order.
        const int shuffled = static_cast<int>(seed >> 59) - 16;
        // The first hundred rise in steps of ten, 0 to 9; the second hundred fall from 200 to 101,
        // against creation order; the rest are scattered. The fixed seed makes each run build the
        // same scene.
        const int sortingOrder = i < 100   ? static_cast<int>(i) / 10
                                 : i < 200 ? 300 - static_cast<int>(i)
                                           : shuffled;
        const float zs[] = {0.0f, -0.0f, 2.5f, -1.0f};
        entries.push_back({sortingOrder, zs[i % 4], i});
        addSprite("s", {0, 0, entries.back().z}).setSortingOrder(sortingOrder);
    }
    std::sort(entries.begin(), entries.end(), before);
    std::vector<uint32_t> expected, order;
    for (const Entry& e : entries) {
        expected.push_back(e.sequence);
    }
    for (const DrawItem& item : items()) {
        order.push_back(item.sequence);
    }
    EXPECT_EQ(order, expected);
}

TEST_F(DrawListTest, OnlyVisibleRenderersOfLayersTheCameraSees) {
    struct Case {
        const char* what;
        int layer;
        uint32_t mask;
        bool drawn;
    };
    // The two layers out of range are tried with every mask bit set, so the mask alone cannot be
    // what hides them: the layer number itself has to be checked before it is used as a bit
    // position.
    const Case cases[] = {
        {"default layer, all layers", 0, ~0u, true},
        {"layer in the mask", 5, 1u << 5, true},
        {"top layer", 31, 1u << 31, true},
        {"layer not in the mask", 5, ~(1u << 5), false},
        {"layer number out of range", 32, ~0u, false},
        {"negative layer number", -1, ~0u, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer& renderer = addSprite(c.what);
        renderer.gameObject().setLayer(c.layer);
        camera->setCullingMask(c.mask);
        EXPECT_EQ(items().size(), c.drawn ? 1u : 0u) << c.what;
        // The sprite is hidden again so that the next case counts only its own.
        renderer.gameObject().setActive(false);
    }
}

// Each object but the last has its own reason to be left out: an inactive parent, a disabled
// renderer, no sprite, no text. One remaining item means that all four reasons work.
TEST_F(DrawListTest, HiddenRenderersAreLeftOut) {
    auto& parent = t->createObject("parent");
    addSprite("under inactive parent", {}, &parent);
    parent.setActive(false);
    addSprite("disabled").setEnabled(false);
    addSprite("no sprite").setSprite(nullptr);
    t->createObject("empty text").addComponent<engine::TextLabel>();
    addSprite("shown");
    ASSERT_EQ(items().size(), 1u);
}

TEST_F(DrawListTest, SpriteQuadFollowsPositionScaleAndRotation) {
    auto& parent = t->createObject("parent");
    parent.transform().setLocalScale({0.5f, 0.5f, 1});
    // World position (0.1, 0.2) is the centre and the parent halves the unit square, so x starts
    // at 0.1 - 0.25 = -0.15, which is pixel 360 - 96 = 264.
    SpriteRenderer& renderer = addSprite("car", {0.1f, 0.2f, 0}, &parent);
    renderer.setColor({1, 0.5f, 0.25f, 0.8f});
    const DrawItem& item = items().at(0);
    EXPECT_EQ(item.kind, DrawKind::Sprite);
    EXPECT_EQ(item.image, image.get());
    EXPECT_EQ(item.imageId, image->id());
    EXPECT_EQ(item.color, (Color{1, 0.5f, 0.25f, 0.8f}));
    EXPECT_EQ(item.uv, (engine::UvRect{0, 0, 1, 1}));
    // x from -0.15 to 0.35, y from -0.05 to 0.45; top left, top right, bottom right, bottom left.
    expectCorners(item, {Vec2{264, 928}, Vec2{584, 928}, Vec2{584, 608}, Vec2{264, 608}});

    // Back at full size on the origin, the quad spans 40 to 680 across and 320 to 960 up. The
    // corners keep the picture's order, not the screen's: its top left turns to the lower left,
    // (40, 320).
    parent.transform().setLocalScale({1, 1, 1});
    renderer.transform().setLocalPosition({});
    parent.transform().setLocalRotationZ(90); // a quarter turn to the left
    expectCorners(items().at(0), {Vec2{40, 320}, Vec2{40, 960}, Vec2{680, 960}, Vec2{680, 320}});
}

TEST_F(DrawListTest, FlippedSpriteMirrorsAboutItsPivot) {
    // The fixture's sprite is shared and const, so the pivot is changed on a copy.
    auto wide = std::make_shared<engine::Sprite>(*sprite);
    wide->pivot = {0, 0.5f}; // the picture lies right of the position
    SpriteRenderer& renderer = addSprite("arrow");
    renderer.setSprite(wide);
    renderer.setFlipX(true);
    // Unflipped, the picture would span world x 0 to 1, pixels 360 to 1000; mirrored about the
    // pivot it spans -1 to 0, pixels -280 to 360. The corners still run from the screen's top
    // left, and the picture is reversed by exchanging left and right in the texture rectangle.
    const DrawItem& item = items().at(0);
    EXPECT_EQ(item.uv, (engine::UvRect{1, 0, 0, 1}));
    expectCorners(item, {Vec2{-280, 960}, Vec2{360, 960}, Vec2{360, 320}, Vec2{-280, 320}});
}

TEST_F(DrawListTest, MeshColourAndScrolledTextureCoordinates) {
    struct Case {
        Vec2 offset, tiling;
        engine::UvRect uv;
    };
    // Texture rows count down from the top while offsets count up from the bottom, so bottom is 1
    // - offset.y and top is bottom - tiling.y. With offset 0 and tiling 2 that gives top -1 and
    // bottom 1. Values outside 0 to 1 are kept as they are, which is why the item must be marked
    // as repeating.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0, 1, 1}},
        {{0, 0.25f}, {1, 1}, {0, -0.25f, 1, 0.75f}}, // scrolled a quarter height
        {{0.5f, 0}, {1, 2}, {0.5f, -1, 1.5f, 1}},    // half a width across, repeated twice up
        {{0, 3.75f}, {1, 1}, {0, -3.75f, 1, -2.75f}},
    };
    auto& road = t->createObject("road");
    // At 640 pixels per unit, 1.125 by 2 units is 720 by 1280 pixels, so the mesh covers the
    // screen exactly.
    road.transform().setLocalScale({1.125f, 2, 1});
    auto& mesh = road.addComponent<engine::MeshRenderer>();
    mesh.setColor({0.5f, 1, 1, 1});
    // The item's colour is the product of mesh and material colour per channel: (0.5, 1, 1, 1)
    // times (1, 0.5, 1, 0.5) is (0.5, 0.5, 1, 0.5).
    mesh.setMaterial({image, {1, 0.5f, 1, 0.5f}});
    for (const Case& c : cases) {
        mesh.material().textureOffset = c.offset;
        mesh.material().tiling = c.tiling;
        const DrawItem& item = items().at(0);
        EXPECT_EQ(item.kind, DrawKind::Mesh);
        EXPECT_TRUE(item.repeat);
        EXPECT_EQ(item.uv, c.uv) << c.offset.y;
        EXPECT_EQ(item.color, (Color{0.5f, 0.5f, 1, 0.5f}));
        EXPECT_EQ(item.imageId, image->id());
        expectCorners(item, {Vec2{0, 1280}, Vec2{720, 1280}, Vec2{720, 0}, Vec2{0, 0}});
    }
}

TEST_F(DrawListTest, TextIsPlacedAtItsAnchorInScreenPixels) {
    auto& object = t->createObject("score");
    object.transform().setPosition({0.25f, -0.5f, 0});
    object.transform().setLocalScale({2, 2, 1});
    auto& label = object.addComponent<engine::TextLabel>();
    label.setText("12 / 40");
    label.setFontSize(0.05f);
    label.setColor({0.5f, 0.5f, 0.5f, 1});
    label.setAlignment(engine::TextAlignment::Right);
    label.setAnchor(engine::TextAnchor::LowerRight);
    camera->setOrthographicSize(2); // 320 pixels per unit

    // At 320 pixels per unit the anchor is at 360 + 0.25 * 320 = 440 and 640 - 0.5 * 320 = 480.
    // The font size follows the object's scale too: 0.05 * 2 * 320 = 32.
    const DrawItem& item = items().at(0);
    EXPECT_EQ(item.kind, DrawKind::Text);
    ASSERT_NE(item.text, nullptr);
    EXPECT_EQ(*item.text, "12 / 40");
    EXPECT_FLOAT_EQ(item.position.x, 440);
    EXPECT_FLOAT_EQ(item.position.y, 480);
    EXPECT_FLOAT_EQ(item.fontSize, 32);
    EXPECT_EQ(item.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(item.alignment, engine::TextAlignment::Right);
    EXPECT_EQ(item.anchor, engine::TextAnchor::LowerRight);
}

// A sprite, a mesh, a text (empty for its last frames) and a mirrored sprite take turns in each
// place of the list: every item is what its renderer makes into a new item, nothing left from
// another kind.
TEST_F(DrawListTest, AnItemCarriesNothingOfTheOneBeforeItInItsPlace) {
    // Filled strictly in creation order, because the loop below uses an item's sequence as an
    // index into this vector. A renderer created out of turn would be compared with another one's
    // item.
    std::vector<engine::Renderer*> renderers{&addSprite("sprite", {0.1f, 0.2f, 0})};
    auto& mesh = t->createObject("mesh").addComponent<engine::MeshRenderer>();
    mesh.material().tiling = {2, 3};
    renderers.push_back(&mesh);
    auto& label = t->createObject("label").addComponent<engine::TextLabel>();
    label.setText("lap 2");
    label.setAlignment(engine::TextAlignment::Left);
    label.setAnchor(engine::TextAnchor::UpperLeft);
    label.transform().setLocalRotationZ(30);
    renderers.push_back(&label);
    renderers.push_back(&addSprite("mirrored", {-0.3f, 0, 0}));
    static_cast<SpriteRenderer*>(renderers.back())->setFlipX(true);
    for (int frame = 0; frame < 8; ++frame) {
        for (size_t i = 0; i < renderers.size(); ++i) {
            // The four orders stay distinct and move on by one each frame, so every renderer
            // passes through every place, twice in eight frames.
            renderers[i]->setSortingOrder(static_cast<int>((i + static_cast<size_t>(frame)) % 4));
        }
        if (frame == 5) {
            label.setText(""); // nothing to draw: its place goes to the next one
        }
        for (const DrawItem& item : items()) {
            // A default item filled by the same renderer shows what belongs in the list. A field
            // that one kind does not set must therefore hold its default, even where the place
            // held another kind a frame earlier.
            DrawItem fresh;
            ASSERT_TRUE(renderers.at(item.sequence)->fillDrawItem(camera->viewMapping(), fresh));
            EXPECT_EQ(item.kind, fresh.kind);
            EXPECT_EQ(item.color, fresh.color);
            EXPECT_EQ(item.image, fresh.image);
            EXPECT_EQ(item.imageId, fresh.imageId);
            EXPECT_EQ(item.corners, fresh.corners);
            EXPECT_EQ(item.uv, fresh.uv);
            EXPECT_EQ(item.repeat, fresh.repeat);
            EXPECT_EQ(item.text, fresh.text);
            EXPECT_EQ(item.position, fresh.position);
            EXPECT_EQ(item.fontSize, fresh.fontSize);
            EXPECT_EQ(item.rotation, fresh.rotation);
            EXPECT_EQ(item.alignment, fresh.alignment);
            EXPECT_EQ(item.anchor, fresh.anchor);
        }
    }
}

TEST_F(DrawListTest, OneListPerEnabledCameraInDepthOrder) {
    auto& effectsObject = t->createObject("Effects Camera");
    effectsObject.transform().setPosition({10, 0, -10});
    auto& effects = effectsObject.addComponent<Camera>();
    effects.setDepth(1);
    effects.setClearFlags(engine::CameraClearFlags::DepthOnly);
    // Each camera's mask shuts out the other's sprite, so an item in the wrong list would change
    // its count.
    effects.setCullingMask(1u << 8);
    camera->setDepth(2);
    camera->setBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    camera->setCullingMask(1u << 0);
    addSprite("road");
    addSprite("firework", {10, 0, 0}).gameObject().setLayer(8);

    t.step();
    const std::vector<DrawList>& lists = t->render().drawLists();
    ASSERT_EQ(lists.size(), 2u);
    // The lower depth is listed first although that camera was created later. It stands at x 10,
    // so the firework at x 10 appears in the middle of its view, from 40 to 680 across.
    EXPECT_EQ(lists[0].camera, &effects);
    EXPECT_EQ(lists[0].clearFlags, engine::CameraClearFlags::DepthOnly);
    ASSERT_EQ(lists[0].items.size(), 1u);
    expectCorners(lists[0].items[0],
                  {Vec2{40, 960}, Vec2{680, 960}, Vec2{680, 320}, Vec2{40, 320}});
    EXPECT_EQ(lists[1].camera, camera);
    EXPECT_EQ(lists[1].clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(lists[1].background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(lists[1].items.size(), 1u);

    effects.setEnabled(false);
    t.step();
    ASSERT_EQ(t->render().drawLists().size(), 1u);
    EXPECT_EQ(t->render().drawLists()[0].camera, camera);
}

// Two cameras over frames in which renderers move nearer and further, change sorting
// order, layer and enabled state, and are destroyed and made: every frame, each list holds
// exactly the renderers its camera sees, in drawing order.
TEST_F(DrawListTest, EachFrameIsOrderedAfreshWhateverChanged) {
    auto& effectsObject = t->createObject("Effects Camera");
    auto& effects = effectsObject.addComponent<Camera>();
    effects.setDepth(1);
    effects.setCullingMask(1u << 8);
    // The two masks are complements, so an active renderer on layer 0 or 8 belongs to exactly one
    // list.
    camera->setCullingMask(~(1u << 8));
    std::vector<SpriteRenderer*> live; // in creation order: an item's sequence is its place
    uint64_t seed = 11;
    // Gives a repeatable number from 0 to below - 1; below must not be 0. The upper bits are used
    // because the low bits of such a generator repeat after short periods.
    auto next = [&seed](uint64_t below) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 33) % below;
    };
    for (int i = 0; i < 120; ++i) {
        live.push_back(&addSprite("s", {0, 0, static_cast<float>(i % 7)}));
    }
    // Rebuilds a camera's list from scratch by sorting order, then larger z, then place in live.
    // The camera's position plays no part.
    auto expected = [&](const Camera& c) {
        std::vector<std::tuple<int, float, uint32_t>> keys;
        for (uint32_t i = 0; i < live.size(); ++i) {
            const SpriteRenderer& r = *live[i];
            if (r.isActiveAndEnabled() && c.seesLayer(r.gameObject().layer())) {
                keys.emplace_back(r.sortingOrder(), -r.transform().position().z + 0.0f, i);
            }
        }
        std::sort(keys.begin(), keys.end());
        std::vector<uint32_t> order;
        for (const auto& key : keys) {
            order.push_back(std::get<2>(key));
        }
        return order;
    };
    for (int frame = 0; frame < 40; ++frame) {
        for (int change = 0; change < 12; ++change) {
            SpriteRenderer& r = *live[next(live.size())];
            switch (next(6)) {
            case 0:
                r.transform().setPosition({0, 0, static_cast<float>(next(9)) - 4});
                break;
            case 1:
                r.setSortingOrder(static_cast<int>(next(3)));
                break;
            case 2:
                r.setEnabled(!r.enabled());
                break;
            case 3:
                r.gameObject().setLayer(next(2) ? 8 : 0);
                break;
            case 4:
                t->destroy(r.gameObject());
                // Only the address is used once the object is given up. Closing the gap moves
                // later renderers down one place, as their sequence must do too, and keeps the
                // next change from picking the destroyed one.
                std::erase(live, &r);
                break;
            default:
                live.push_back(&addSprite("new", {0, 0, static_cast<float>(next(5))}));
            }
        }
        t.step();
        const std::vector<DrawList>& lists = t->render().drawLists();
        ASSERT_EQ(lists.size(), 2u);
        for (const DrawList& list : lists) {
            std::vector<uint32_t> order;
            for (const DrawItem& item : list.items) {
                order.push_back(item.sequence);
            }
            EXPECT_EQ(order, expected(*list.camera)) << "frame " << frame;
        }
    }
}

} // namespace

// Renderers switched on and off in every way, some removed from the middle of the
// list: a list holds exactly the active, enabled ones, in creation order at one depth.
TEST_F(DrawListTest, HoldsExactlyTheActiveRenderersAfterManyChanges) {
    std::vector<SpriteRenderer*> renderers;
    GameObject& group = t->createObject("group");
    for (int i = 0; i < 150; ++i) {
        // Every fifth renderer, 30 of the 150, is a child of the group and goes out with it.
        renderers.push_back(
            &addSprite("s" + std::to_string(i), {0, 0, 0}, i % 5 ? nullptr : &group));
    }
    // Counts afresh from each renderer's own state; the expected numbers here are 150, 100, 80, 74
    // and 140. Destroyed renderers are null in the vector and must be skipped.
    auto expectDrawn = [&](const std::string& what) {
        size_t count = 0;
        for (SpriteRenderer* r : renderers) {
            count += r && r->isActiveAndEnabled() ? 1 : 0;
        }
        EXPECT_EQ(items().size(), count) << what;
    };
    expectDrawn("all");
    for (size_t i = 0; i < renderers.size(); i += 3) {
        renderers[i]->setEnabled(false);
    }
    expectDrawn("every third disabled");
    group.setActive(false);
    expectDrawn("group inactive");
    // Ten are destroyed in mixed states: 17 is showing, 24 is disabled, 10 is hidden by the group,
    // and 45 is both disabled and hidden. Removal has to work whether or not a renderer is being
    // drawn.
    for (size_t i = 10; i < 80; i += 7) {
        t->destroy(renderers[i]->gameObject());
        renderers[i] = nullptr;
    }
    expectDrawn("some destroyed");
    group.setActive(true);
    for (SpriteRenderer* r : renderers) {
        if (r) {
            r->setEnabled(true);
        }
    }
    expectDrawn("all back");
    // The order is still the creation order: everything is at one depth and order.
    std::vector<uint32_t> sequence;
    for (const DrawItem& item : items()) {
        sequence.push_back(item.sequence);
    }
    EXPECT_TRUE(std::is_sorted(sequence.begin(), sequence.end()));
}
