#include "WindowFixture.h"

#include "engine/app/Gui.h"
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/storage/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using engine::Camera;
using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::Vec3;
using window_tests::near;

namespace {

constexpr Color kBackground{0, 0, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr int kEffectsLayer = 1;

class ButtonPanel : public engine::Component {
public:
    void onGui() override { world().gui().button({20, 20, 100, 40}, "Go"); }
};

// On a 360 x 640 screen the main camera (half-height 1) shows world (x, y) at screen
// pixel (180 + 320 x, 320 + 320 y).
class WindowRenderTest : public window_tests::WindowFixture {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(app);
        auto& main = t->createObject("Main Camera");
        main.setTag("MainCamera");
        main.transform().setPosition({0, 0, -10});
        auto& camera = main.addComponent<Camera>();
        camera.setBackgroundColor(kBackground);
        camera.setCullingMask(~(1u << kEffectsLayer));

        auto& effects = t->createObject("Effects Camera");
        effects.transform().setPosition({10, 0, -10});
        auto& effectsCamera = effects.addComponent<Camera>();
        effectsCamera.setDepth(1);
        effectsCamera.setClearFlags(engine::CameraClearFlags::DepthOnly);
        effectsCamera.setCullingMask(1u << kEffectsLayer);
    }

    // A picture of 64 x 64 screen pixels.
    engine::SpriteRenderer& addSprite(std::shared_ptr<const Image> image, Vec3 position,
                                      Color color = kWhite, int layer = 0) {
        auto& object = t->createObject("Sprite");
        object.setLayer(layer);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(engine::Sprite::fromImage(std::move(image), 40));
        renderer.setColor(color);
        return renderer;
    }

    engine::TextLabel& addLabel(std::string text, Vec3 position) {
        auto& object = t->createObject("Label");
        object.transform().setPosition(position);
        auto& label = object.addComponent<engine::TextLabel>();
        label.setText(std::move(text));
        label.setFontSize(0.15f); // 48 screen pixels
        label.setColor(kWhite);
        return label;
    }

    static std::shared_ptr<const Image> filled(Color color) {
        return std::make_shared<const Image>(8, 8, color);
    }

    // Pixels of nearly the text colour inside a screen rectangle.
    int whitePixels(engine::Rect area) const {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                const Color c = colorAt({static_cast<float>(x), static_cast<float>(y)});
                count += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(WindowRenderTest, ClearsWithTheCameraBackgroundAndDrawsTintedSpritesInPlace) {
    addSprite(filled(kWhite), {-0.3f, 0.5f, 0}, kRed); // screen (84, 480)
    runAndCapture();
    EXPECT_TRUE(near(colorAt({84, 480}), kRed));
    EXPECT_TRUE(near(colorAt({84 + 28, 480 + 28}), kRed)); // just inside the corner
    EXPECT_TRUE(near(colorAt({84 + 40, 480}), kBackground));
    EXPECT_TRUE(near(colorAt({84, 480 - 40}), kBackground));
    EXPECT_TRUE(near(colorAt({300, 100}), kBackground));
}

TEST_F(WindowRenderTest, PicturesKeepTheirTopUpAndAPlainQuadTakesItsColour) {
    auto twoTone = std::make_shared<Image>(8, 8, kYellow);
    twoTone->fillRect(0, 0, 8, 4, kGreen); // the upper rows
    addSprite(twoTone, {0.3f, 0.5f, 0});   // screen (276, 480)
    auto plain = std::make_shared<engine::Sprite>();
    plain->rect = {0, 0, 64, 64}; // no picture
    plain->pixelsPerUnit = 320;
    addSprite(nullptr, {-0.3f, -0.5f, 0}, kOrange).setSprite(plain); // screen (84, 160)
    runAndCapture();
    EXPECT_TRUE(near(colorAt({276, 480 + 16}), kGreen));
    EXPECT_TRUE(near(colorAt({276, 480 - 16}), kYellow));
    EXPECT_TRUE(near(colorAt({84, 160}), kOrange, 0.05f));
}

TEST_F(WindowRenderTest, MeshTextureRepeatsWithItsTiling) {
    // Two texels magenta, two cyan, shown twice across a 160 x 64 pixel mesh.
    auto tile = std::make_shared<Image>(4, 1, kCyan);
    tile->fillRect(0, 0, 2, 1, kMagenta);
    auto& object = t->createObject("Mesh");
    object.transform().setPosition({0, -0.1f, 0}); // screen centre (180, 288)
    object.transform().setLocalScale({0.5f, 0.2f, 1});
    auto& mesh = object.addComponent<engine::MeshRenderer>();
    mesh.material().image = tile;
    mesh.material().tiling = {2, 1};
    runAndCapture();
    const struct {
        float x;
        Color color;
    } columns[] = {{120, kMagenta}, {160, kCyan}, {200, kMagenta}, {240, kCyan}};
    for (const auto& column : columns) {
        EXPECT_TRUE(near(colorAt({column.x, 288}), column.color)) << "at x " << column.x;
    }
    EXPECT_TRUE(near(colorAt({180, 340}), kBackground));
}

TEST_F(WindowRenderTest, AMeshReachingFarBeyondTheViewIsStillDrawn) {
    // A repeating road a hundred views tall, as a race road at rest: only the part in
    // view is drawn, with its texture in place.
    auto tile = std::make_shared<Image>(1, 2, kCyan);
    tile->fillRect(0, 0, 1, 1, kMagenta);
    auto& object = t->createObject("Road");
    object.transform().setLocalScale({0.5f, 200.0f, 1});
    auto& mesh = object.addComponent<engine::MeshRenderer>();
    mesh.material().image = tile;
    mesh.material().tiling = {1, 400};
    runAndCapture();
    const Color middle = colorAt({180, 320});
    EXPECT_TRUE(near(middle, kMagenta) || near(middle, kCyan));
    EXPECT_TRUE(near(colorAt({20, 320}), kBackground));
}

TEST_F(WindowRenderTest, LaterCamerasDrawOverEarlierOnesWithoutClearingThem) {
    addSprite(filled(kWhite), {0, 0.9f, 0}, kRed); // main camera: screen (180, 608)
    addSprite(filled(kWhite), {10, 0.9f, 0}, kOrange, kEffectsLayer); // effects: same place
    addSprite(filled(kWhite), {-0.3f, 0.5f, 0}, kGreen);              // main camera only
    runAndCapture();
    EXPECT_TRUE(near(colorAt({180, 608}), kOrange, 0.05f));
    EXPECT_TRUE(near(colorAt({84, 480}), kGreen));
    EXPECT_TRUE(near(colorAt({300, 100}), kBackground));
}

TEST_F(WindowRenderTest, BarsBesideTheGameAreaStayBlackUnderTheCameraBackground) {
    app.reset();
    open(480, 640); // the 360 x 640 game area between bars 60 pixels wide
    ASSERT_TRUE(app);
    ASSERT_EQ(app->letterbox().x(), 60);
    addSprite(filled(kWhite), {-0.5f, 0, 0}, kRed); // screen (20, 320): reaches into the bar
    runAndCapture();
    const auto drawn = [&](int x, int y) { return shot->pixel(x, y); };
    constexpr Color kBlack{0, 0, 0, 1};
    EXPECT_TRUE(near(drawn(10, 320), kBlack));
    EXPECT_TRUE(near(drawn(50, 320), kBlack)); // under the picture's left part
    EXPECT_TRUE(near(drawn(470, 320), kBlack));
    EXPECT_TRUE(near(drawn(60 + 20, 320), kRed));
    EXPECT_TRUE(near(drawn(60 + 300, 100), kBackground));
    EXPECT_TRUE(near(drawn(60, 0), kBackground));    // the area's corners
    EXPECT_TRUE(near(drawn(419, 639), kBackground)); // reach its edges
}

TEST_F(WindowRenderTest, TextsAreDrawnAroundTheirAnchorPoint) {
    // The label's point is at screen (180, 160); which side of it the text lies on. The
    // text is about 120 x 48 pixels.
    struct Case {
        engine::TextAnchor anchor;
        float rotation;
        engine::Rect where;     // must hold the text
        engine::Rect elsewhere; // must stay clear
    };
    const Case cases[] = {
        {engine::TextAnchor::MiddleCenter, 0, {100, 136, 160, 48}, {0, 200, 360, 100}},
        {engine::TextAnchor::UpperLeft, 0, {182, 114, 160, 44}, {0, 162, 360, 100}},
        {engine::TextAnchor::LowerRight, 0, {20, 162, 158, 44}, {182, 60, 178, 200}},
        // A quarter turn counter-clockwise about the left end: the text runs upwards.
        {engine::TextAnchor::MiddleLeft, 90, {150, 162, 60, 140}, {0, 0, 360, 150}},
    };
    auto& label = addLabel("WWW", {0, -0.5f, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label.setAnchor(c.anchor);
        label.transform().setLocalRotationZ(c.rotation);
        runAndCapture();
        EXPECT_GT(whitePixels(c.where), 300);
        EXPECT_EQ(whitePixels(c.elsewhere), 0);
    }
}

TEST_F(WindowRenderTest, GuiButtonsShowAsFramedRectanglesWithTheirLabel) {
    t->createObject("Panel").addComponent<ButtonPanel>();
    runAndCapture();
    // Top left origin (20, 20) to (120, 60): screen y 620 down to 580.
    const Color fill = colorAt({24, 616});
    EXPECT_FALSE(near(fill, kBackground));
    EXPECT_TRUE(near(colorAt({140, 600}), kBackground));
    EXPECT_GT(whitePixels({22, 582, 96, 36}), 20);
}

// Opaque pictures are copied without blending; anything that lets light through, in its
// pixels or its colour, still blends with what lies below.
TEST_F(WindowRenderTest, SeeThroughPicturesAndColoursBlendOpaqueOnesCover) {
    auto mostlyOpaque = std::make_shared<Image>(8, 8, kWhite);
    mostlyOpaque->fillRect(0, 0, 8, 4, {1, 1, 1, 0.5f});       // the upper rows
    addSprite(filled(kRed), {-0.3f, 0.5f, 0});                 // screen (84, 480)
    addSprite(filled(kRed), {0.3f, 0.5f, 0}, {1, 1, 1, 0.5f}); // screen (276, 480)
    addSprite(mostlyOpaque, {-0.3f, -0.5f, 0}, kRed);          // screen (84, 160)
    runAndCapture();
    const Color half{0.5f, 0, 0.25f, 1}; // red half over the dark blue background
    EXPECT_TRUE(near(colorAt({84, 480}), kRed));
    EXPECT_TRUE(near(colorAt({276, 480}), half, 0.05f));
    EXPECT_TRUE(near(colorAt({84, 160 + 16}), half, 0.05f));
    EXPECT_TRUE(near(colorAt({84, 160 - 16}), kRed));
}

TEST_F(WindowRenderTest, ImagesAreUploadedOncePerImage) {
    auto shared = filled(kWhite);
    addSprite(shared, {-0.3f, 0.5f, 0}, kRed);
    addSprite(shared, {0.3f, 0.5f, 0}, kGreen);
    addSprite(filled(kWhite), {0, 0, 0});
    runAndCapture(5);
    EXPECT_EQ(app->renderer().textures().size(), 2u);
    EXPECT_TRUE(near(colorAt({276, 480}), kGreen));
}

// Pictures share atlas pages: quads of many pictures, and plain ones, go out as one draw,
// and a text between them splits them.
TEST_F(WindowRenderTest, ConsecutiveQuadsOfManyPicturesTakeOneDraw) {
    const Color colours[] = {kRed, kGreen, kYellow, kMagenta, kCyan, kOrange};
    for (int i = 0; i < 24; ++i) {
        const float x = -0.45f + 0.18f * static_cast<float>(i % 6);
        const float y = 0.8f - 0.2f * static_cast<float>(i / 6);
        addSprite(filled(colours[i % 6]), {x, y, 0});
    }
    auto plain = std::make_shared<engine::Sprite>();
    plain->rect = {0, 0, 64, 64};
    plain->pixelsPerUnit = 320;
    addSprite(nullptr, {0.3f, -0.5f, 0}, kOrange).setSprite(plain); // screen (276, 160)
    runAndCapture();
    EXPECT_EQ(app->renderer().draws(), 2); // the camera's clear and one batch
    EXPECT_LE(app->renderer().textures().textureCount(), 1u);
    EXPECT_TRUE(near(colorAt({276, 160}), kOrange, 0.05f));

    addLabel("WWW", {0, -0.5f, 0});
    addSprite(filled(kWhite), {-0.3f, -0.8f, 0}, kGreen);
    runAndCapture();
    EXPECT_EQ(app->renderer().draws(), 4); // clear, batch, the text's line, batch
}

// Each picture's own colours reach its edges, however far it is magnified: no colour of
// the pictures beside it on the atlas page seeps in.
TEST_F(WindowRenderTest, PicturesOnAnAtlasPageKeepTheirEdges) {
    const Color colours[] = {kRed, kGreen, kMagenta, kCyan};
    for (int i = 0; i < 4; ++i) {
        auto picture = std::make_shared<Image>(2, 2, colours[i]);
        // 2 x 2 texels over 128 x 128 pixels.
        addSprite(nullptr, {-0.3f + 0.6f * static_cast<float>(i % 2),
                            0.5f - 1.0f * static_cast<float>(i / 2), 0})
            .setSprite(engine::Sprite::fromImage(std::move(picture), 5));
    }
    runAndCapture();
    const Vec2 centres[] = {{84, 480}, {276, 480}, {84, 160}, {276, 160}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (const Vec2 offset :
             {Vec2{-62, 0}, Vec2{62, 0}, Vec2{0, -62}, Vec2{0, 62}, Vec2{-62, -62}, Vec2{62, 62}}) {
            EXPECT_TRUE(near(colorAt({centres[i].x + offset.x, centres[i].y + offset.y}),
                             colours[i], 0.01f));
        }
    }
}

TEST_F(WindowRenderTest, APictureTooLargeForAnAtlasPageIsDrawnFromItsOwnTexture) {
    auto wide = std::make_shared<Image>(engine::sdl::SdlTextureCache::kPageSize + 8, 8, kGreen);
    wide->fillRect(0, 0, engine::sdl::SdlTextureCache::kPageSize / 2, 8, kRed); // the left half
    auto& object = t->createObject("Wide");
    object.transform().setLocalScale({1, 0.1f, 1}); // the screen's width, 32 pixels tall
    auto& mesh = object.addComponent<engine::MeshRenderer>();
    mesh.material().image = wide;
    addSprite(filled(kYellow), {-0.3f, 0.5f, 0});
    runAndCapture();
    EXPECT_EQ(app->renderer().textures().textureCount(), 2u);
    EXPECT_TRUE(near(colorAt({90, 320}), kRed));
    EXPECT_TRUE(near(colorAt({270, 320}), kGreen));
    EXPECT_TRUE(near(colorAt({84, 480}), kYellow));
}

TEST_F(WindowRenderTest, ScreenshotFileHoldsTheDrawnFrame) {
    addSprite(filled(kWhite), {-0.3f, 0.5f, 0}, kRed);
    runAndCapture();
    const auto file = std::filesystem::temp_directory_path() /
                      ("crystalroad-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(app->saveScreenshot(file));
    const auto bytes = engine::FileBytes::read(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(bytes);
    const auto decoded = engine::sdl::SdlImageCodec::decodePng(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), shot->width());
    EXPECT_EQ(decoded->height(), shot->height());
    EXPECT_TRUE(decoded->pixels() == shot->pixels());
}

TEST_F(WindowRenderTest, PngAssetsReplaceRegisteredSpritesAndAreDrawn) {
    const auto assets = std::filesystem::temp_directory_path() /
                        ("crystalroad-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "cars");
    ASSERT_TRUE(engine::sdl::SdlImageCodec::savePng(Image(8, 8, kYellow), assets / "cars/red.png"));
    t->resources().addSprite("cars/red", engine::Sprite::fromImage(filled(kRed), 40));
    t->resources().setAssetsDir(assets);
    const auto sprite = t->resources().sprite("cars/red");
    std::filesystem::remove_all(assets);
    ASSERT_TRUE(sprite && sprite->image);
    addSprite(nullptr, {-0.3f, 0.5f, 0}).setSprite(sprite);
    runAndCapture();
    EXPECT_TRUE(near(colorAt({84, 480}), kYellow));
}

} // namespace
