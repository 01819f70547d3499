/*
 * Checks how Resources answers lookups of clips, sprites and templates by path, and when a file in
 * the assets folder takes the place of a registered resource. A test usually writes its files,
 * sets a decoder if it needs one, calls setAssetsDir and then looks the path up, comparing
 * pointers to see which source answered. A file that cannot be used leads back to the registered
 * resource. What was loaded is kept until setAssetsDir is called again.
 */
#include "engine/resources/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileBytes.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

using engine::AudioClip;
using engine::Image;
using engine::Log;
using engine::LogLevel;
using engine::Resources;
using engine::Sprite;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

constexpr const char* kClickPath = "Sound/Common/0_butSelect";
constexpr const char* kCristalPath = "Game/Cristals/0";

// All samples share one value because tests identify a generated clip by its pointer, not by its
// sound.
std::shared_ptr<AudioClip> makeClip(const char* name, size_t samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->setSamples(std::vector<int16_t>(samples, 7));
    return clip;
}

// A registry with one generated clip and sprite, and an empty assets folder of its own.
struct ResourcesFixture : ::testing::Test {
    ResourcesFixture() {
        fs::remove_all(assets);
        fs::create_directories(assets / "Sound/Common");
        fs::create_directories(assets / "Game/Cristals");
        resources().addClip(kClickPath, generatedClip);
        auto sprite = std::make_shared<Sprite>();
        // The pivot and scale set here are the ones a PNG replacement is expected to take over.
        sprite->pivot = {0.5f, 0};
        sprite->pixelsPerUnit = 250;
        // The member points to a const sprite, so the fields are filled through the local pointer
        // first.
        generatedSprite = sprite;
        resources().addSprite(kCristalPath, generatedSprite);
    }
    ~ResourcesFixture() override { fs::remove_all(assets); }

    Resources& resources() { return t->resources(); }
    // Writes the text byte for byte under the assets folder; `relative` includes the file
    // extension, which resource paths leave out.
    void writeFile(const std::string& relative, const std::string& text) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        ASSERT_TRUE(engine::FileBytes::write(assets / relative, bytes));
    }

    TestWorld t;
    fs::path assets = fs::temp_directory_path() /
                      ("cr_resources_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<const AudioClip> generatedClip = makeClip("generated", 10);
    std::shared_ptr<const Sprite> generatedSprite;
};

// No assets folder is set here, so these lookups depend on what was registered, and none of the
// three paths was. Each returns null and logs an error naming the path.
TEST_F(ResourcesFixture, MissingPathsAreErrorsAndEmpty) {
    EXPECT_EQ(resources().clip("Sound/none"), nullptr);
    EXPECT_EQ(resources().sprite("Game/none"), nullptr);
    EXPECT_EQ(resources().findTemplate("Game/CarBots/99"), nullptr);
    EXPECT_TRUE(Log::contains("missing sound resource: Sound/none", LogLevel::Error));
    EXPECT_TRUE(Log::contains("missing sprite resource: Game/none", LogLevel::Error));
    EXPECT_TRUE(Log::contains("missing template resource: Game/CarBots/99", LogLevel::Error));
}

TEST_F(ResourcesFixture, RegisteredResourcesWithoutAssets) {
    // The folder exists but holds no files. A missing file is normal as long as something is
    // registered under the path, so no error may be logged.
    resources().setAssetsDir(assets);
    EXPECT_EQ(resources().clip(kClickPath), generatedClip);
    EXPECT_EQ(resources().sprite(kCristalPath), generatedSprite);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(ResourcesFixture, WavAssetReplacesTheGeneratedClipAndIsReadOnce) {
    auto recorded = makeClip("recorded", 5);
    recorded->channels = 2;
    // Six samples in two channels make three stereo frames. They include both ends of the 16-bit
    // range, so clipping or a lost sign in saving or loading would show.
    recorded->setSamples({1, -1, 300, -300, 32767, -32768});
    ASSERT_TRUE(engine::WavFile::save(*recorded, assets / (std::string(kClickPath) + ".wav")));
    resources().setAssetsDir(assets);

    auto clip = resources().clip(kClickPath);
    ASSERT_NE(clip, nullptr);
    // The loaded clip is named after its resource path, not after the "recorded" name it had when
    // saved.
    EXPECT_EQ(clip->name, kClickPath);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->samples(), recorded->samples());

    // With the file gone, getting the same pointer again proves that the second lookup did not go
    // back to disk.
    fs::remove_all(assets / "Sound");
    EXPECT_EQ(resources().clip(kClickPath), clip);
    // An empty folder path switches asset files off and drops the loaded clip, so the registered
    // one is returned again.
    resources().setAssetsDir({});
    EXPECT_EQ(resources().clip(kClickPath), generatedClip);
}

TEST_F(ResourcesFixture, BrokenWavAssetFallsBackToTheGeneratedClip) {
    // The RIFF and WAVE marks stand where a WAV file has them, but what follows is no valid chunk,
    // so a check of the marks alone would accept this file.
    writeFile(std::string(kClickPath) + ".wav", "RIFF....WAVEjunk");
    resources().setAssetsDir(assets);
    EXPECT_EQ(resources().clip(kClickPath), generatedClip);
    EXPECT_TRUE(Log::contains("bad WAV sound Sound/Common/0_butSelect", LogLevel::Error));
}

TEST_F(ResourcesFixture, PngAssetsWithoutADecoderAreIgnoredWithOneWarning) {
    writeFile(std::string(kCristalPath) + ".png", "png");
    writeFile("Game/Cristals/1.png", "png");
    resources().setAssetsDir(assets);
    EXPECT_EQ(resources().sprite(kCristalPath), generatedSprite);
    // This file has no registered sprite to fall back on, so the result is null. Two files were
    // skipped by now, yet the warning is expected once.
    EXPECT_EQ(resources().sprite("Game/Cristals/1"), nullptr);
    EXPECT_EQ(Log::count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::contains("no image decoder", LogLevel::Warning));
}

TEST_F(ResourcesFixture, PngAssetKeepsThePivotAndScaleOfTheSpriteItReplaces) {
    writeFile(std::string(kCristalPath) + ".png", "fake png bytes");
    int decoded = 0;
    // These bytes carry no PNG header and must still reach the decoder unchanged: a size that
    // cannot be read is no reason to refuse the file beforehand. The lambda refers to a local
    // count, so no picture may be decoded after the test body ends.
    resources().setImageDecoder([&](std::span<const uint8_t> bytes) {
        ++decoded;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "fake png bytes");
        return std::make_shared<const Image>(4, 2);
    });
    resources().setAssetsDir(assets);

    auto sprite = resources().sprite(kCristalPath);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->image, nullptr);
    EXPECT_EQ(sprite->image->width(), 4);
    // The rectangle covers the whole new 4 x 2 image, while pivot and scale come from the sprite
    // being replaced.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot, generatedSprite->pivot);
    EXPECT_EQ(sprite->pixelsPerUnit, 250);
    // The second lookup returns the same sprite, and the count of one shows that the file was not
    // decoded again.
    EXPECT_EQ(resources().sprite(kCristalPath), sprite);
    EXPECT_EQ(decoded, 1);
}

TEST_F(ResourcesFixture, UndecodablePngIsAnErrorAndFallsBack) {
    writeFile(std::string(kCristalPath) + ".png", "not a png");
    resources().setImageDecoder([](std::span<const uint8_t>) { return nullptr; });
    resources().setAssetsDir(assets);
    EXPECT_EQ(resources().sprite(kCristalPath), generatedSprite);
    EXPECT_TRUE(Log::contains("cannot load picture file", LogLevel::Error));
}

TEST_F(ResourcesFixture, InstantiateBuildsTheTemplateAtAPosition) {
    // A template is a function that builds its objects in the world it is given and returns the
    // root, which instantiate then places and attaches.
    resources().addTemplate("Game/CarBots/0", [](engine::World& world) -> engine::GameObject& {
        auto& root = world.createObject("bot");
        world.createObject("crystal", &root);
        return root;
    });
    auto& parent = t->createObject("road");
    const engine::Template* source = resources().findTemplate("Game/CarBots/0");
    ASSERT_NE(source, nullptr);
    engine::GameObject* bot = &t->instantiate(*source, {0.34f, 2, 0}, &parent);
    EXPECT_EQ(bot->parent(), &parent);
    EXPECT_EQ(bot->children().size(), 1u);
    EXPECT_EQ(bot->transform().position(), (engine::Vec3{0.34f, 2, 0}));
}

} // namespace
