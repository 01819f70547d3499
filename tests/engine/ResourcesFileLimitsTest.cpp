// Asset files are read only when they are regular files of a bounded size, and a picture
// is checked against its size limit from its PNG header before anything is decoded: a
// refused picture is reported and the registered (generated) one is used instead.
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/PngHeader.h"
#include "engine/resources/Resources.h"
#include "engine/storage/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Image;
using engine::Log;
using engine::LogLevel;
using engine::PngHeader;
using engine::Resources;
using engine::Sprite;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPath = "Game/Cristals/0";

// Appends the value as four bytes, highest first, the order PNG uses for its numbers. The shift
// runs 24, 16, 8, 0, so 300 (0x12C) becomes 0, 0, 1, 0x2C.
void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The start of a PNG file: its signature and a header chunk stating the size.
std::vector<uint8_t> pngStart(uint32_t width, uint32_t height) {
    // Byte positions matter to the tests that damage this header: the signature takes bytes 0 to
    // 7, the chunk length 8 to 11, the chunk name 12 to 15, the width 16 to 19 and the height 20
    // to 23. With the nine bytes added last, the result is 33 bytes long.
    std::vector<uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the header's data alone: four bytes of width, four of height and five
    // single-byte fields make 13. The name and the checksum are not part of it.
    putBigEndian(bytes, 13);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    putBigEndian(bytes, width);
    putBigEndian(bytes, height);
    // The checksum is left at zero instead of being computed, so these tests pass only while the
    // header reader takes the size without verifying it.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // depth, colour type, ..., CRC
    return bytes;
}

TEST(PngHeaderTest, ReadsTheSizeOnlyFromAPngHeader) {
    const auto size = PngHeader::size(pngStart(20000, 300));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 20000u);
    EXPECT_EQ(size->height, 300u);
    // The largest 32-bit width has to come back unchanged, which a signed or narrowed field on the
    // way would spoil.
    EXPECT_EQ(PngHeader::size(pngStart(0xFFFFFFFFu, 1))->width, 0xFFFFFFFFu);

    // Each sample below departs from a good header in one respect, so a failure points at the
    // single check that let it through.
    std::vector<uint8_t> wrongChunk = pngStart(10, 10);
    wrongChunk[12] = 'X';
    std::vector<uint8_t> wrongLength = pngStart(10, 10);
    // Byte 11 is the lowest byte of the chunk length, so the header now claims 14 data bytes
    // instead of 13.
    wrongLength[11] = 14;
    std::vector<uint8_t> wrongSignature = pngStart(10, 10);
    wrongSignature[1] = 'Q';
    std::vector<uint8_t> cut = pngStart(10, 10);
    // The height ends at byte 23, so keeping 23 bytes (0 to 22) loses just its last byte. A reader
    // that checked for fewer than 24 bytes would run past the end here.
    cut.resize(23);
    for (const auto& bytes :
         {wrongChunk, wrongLength, wrongSignature, cut, std::vector<uint8_t>{}}) {
        EXPECT_FALSE(PngHeader::size(bytes).has_value());
    }
}

// Registers a generated sprite under kPath and points the resources at an assets folder of its
// own. A test tells which picture was used by comparing the returned pointer with `generated`, and
// whether a file got as far as decoding by the count in `decoded`.
struct AssetLimitsTest : ::testing::Test {
    AssetLimitsTest() {
        fs::remove_all(assets);
        fs::create_directories(assets / "Game/Cristals");
        generated = std::make_shared<Sprite>();
        t->resources().addSprite(kPath, generated);
        t->resources().setAssetsDir(assets);
        t->resources().setImageDecoder([this](std::span<const uint8_t>) {
            ++decoded;
            return std::make_shared<const Image>(2, 2, engine::Color{1, 1, 1, 1});
        });
        Log::clearCapture();
    }
    ~AssetLimitsTest() override { fs::remove_all(assets); }

    fs::path picture() const { return assets / (std::string(kPath) + ".png"); }
    // A failed ASSERT leaves only the function it is in, so a failed write marks the test as
    // failed but the caller still runs on. The macro also requires a function returning void.
    void writePicture(const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(engine::FileBytes::write(picture(), bytes));
    }

    testing_support::TestWorld t;
    // The process id and the test name keep tests that run side by side out of each other's
    // folder. A parameterised test has a slash in its name, as in
    // "SaysWhyAndUsesTheGeneratedOne/Linked", which makes this a nested path; create_directories
    // makes every level of it.
    fs::path assets = fs::temp_directory_path() /
                      ("cr_asset_limits_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<const Sprite> generated;
    int decoded = 0;
};

TEST_F(AssetLimitsTest, APictureLargerThanTheLimitIsNotDecodedAndTheGeneratedOneIsUsed) {
    const uint32_t limit = Resources::kMaxPictureSide;
    // The cases are both sides too long, each side alone one pixel over, and the largest 32-bit
    // values, which would look like -1 if read as signed or overflow if multiplied in 32 bits.
    const struct {
        uint32_t width, height;
    } refused[] = {{20000, 20000}, {limit + 1, 16}, {16, limit + 1}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto& size : refused) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Log::clearCapture();
        writePicture(pngStart(size.width, size.height));
        t->resources().setAssetsDir(assets); // forget what was read
        EXPECT_EQ(t->resources().sprite(kPath), generated);
        // The count is not reset between rounds, so zero here also covers the sizes tried before.
        EXPECT_EQ(decoded, 0);
        EXPECT_TRUE(Log::contains("is refused: " + std::to_string(size.width) + " x " +
                                      std::to_string(size.height) + " pixels is more than",
                                  LogLevel::Error));
    }
}

// The limit itself is allowed: a side is refused from kMaxPictureSide + 1 on, as the test above
// checks.
TEST_F(AssetLimitsTest, APictureAtTheLimitIsDecoded) {
    writePicture(pngStart(Resources::kMaxPictureSide, Resources::kMaxPictureSide));
    const auto sprite = t->resources().sprite(kPath);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite, generated);
    EXPECT_EQ(decoded, 1);
}

TEST_F(AssetLimitsTest, AssetsThatAreNotRegularFilesAreNotRead) {
    const fs::path outside = assets / "outside.png";
    // The link's target is a picture that would load if it were followed, so getting the generated
    // sprite back shows that the link itself was turned down.
    ASSERT_TRUE(engine::FileBytes::write(outside, pngStart(8, 8)));
    fs::create_symlink(outside, picture());
    EXPECT_EQ(t->resources().sprite(kPath), generated);
    // Removing a link leaves its target alone, and the name has to be free because mkfifo fails on
    // an existing path.
    fs::remove(picture());
    ASSERT_EQ(::mkfifo(picture().c_str(), 0600), 0); // would block a plain open
    t->resources().setAssetsDir(assets);
    EXPECT_EQ(t->resources().sprite(kPath), generated);
    EXPECT_EQ(decoded, 0);
}

// The end chunk every whole PNG file ends with.
const std::vector<uint8_t> kEnd{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// The sample is 33 bytes of header and 12 of end chunk. Dropping the very last checksum byte must
// already count as not ended, so finding the chunk's name near the end is not enough.
TEST(PngHeaderTest, TellsAFileThatReachesItsEndChunk) {
    std::vector<uint8_t> whole = pngStart(8, 8);
    whole.insert(whole.end(), kEnd.begin(), kEnd.end());
    EXPECT_TRUE(PngHeader::ended(whole));
    whole.pop_back();
    EXPECT_FALSE(PngHeader::ended(whole));
    EXPECT_FALSE(PngHeader::ended(pngStart(8, 8)));
    EXPECT_FALSE(PngHeader::ended({}));
}

struct UnloadablePicture {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    // Puts the picture at the path; the decoder refuses whatever it is given.
    std::function<void(const fs::path& picture, const fs::path& assets)> make;
    // The exact words expected in the log between the file's path and the closing remark about the
    // built-in picture.
    const char* why;
};

// GoogleTest finds this function through the parameter's namespace and prints the name in its
// reports instead of the raw bytes of the struct.
void PrintTo(const UnloadablePicture& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnloadablePictureTest : public AssetLimitsTest,
                              public ::testing::WithParamInterface<UnloadablePicture> {};

TEST_P(UnloadablePictureTest, SaysWhyAndUsesTheGeneratedOne) {
    // Replaces the fixture's decoder, which accepts anything, with one that returns an empty
    // pointer for any input.
    t->resources().setImageDecoder([this](std::span<const uint8_t>) {
        ++decoded;
        return std::shared_ptr<const Image>();
    });
    GetParam().make(picture(), assets);
    t->resources().setAssetsDir(assets);
    EXPECT_EQ(t->resources().sprite(kPath), generated);
    // On failure the latest captured message is printed to show what was logged instead. The
    // emptiness check is needed because back() on an empty container is undefined.
    EXPECT_TRUE(Log::contains("cannot load picture file " + picture().string() + ": " +
                                  GetParam().why + "; the built-in picture is used",
                              LogLevel::Error))
        << (Log::captured().empty() ? "" : std::string(Log::captured().back().text));
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(engine::FileBytes::write(path, bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadablePictureTest,
    ::testing::Values(UnloadablePicture{"Linked",
                                        [](const fs::path& picture, const fs::path& assets) {
                                            writeBytes(assets / "elsewhere.png", pngStart(8, 8));
                                            fs::create_symlink(assets / "elsewhere.png", picture);
                                        },
                                        "it is a symbolic link (links are not followed)"},
                      UnloadablePicture{
                          "OverTheFileLimit",
                          [](const fs::path& picture, const fs::path&) {
                              writeBytes(picture, pngStart(8, 8));
                              // Grows the 33-byte file to one byte past the limit by changing its
                              // length, which fills the rest with zeros, so the test need not
                              // build 64 MiB in memory.
                              fs::resize_file(picture, engine::FileBytes::kMaxBytes + 1);
                          },
                          "it is larger than 64 MiB, the most an asset file may take"},
                      UnloadablePicture{"Truncated",
                                        [](const fs::path& picture, const fs::path&) {
                                            std::vector<uint8_t> bytes = pngStart(8, 8);
                                            // The header is good, but the file ends in 40 filler
                                            // bytes instead of an end chunk, which is what marks
                                            // it as truncated.
                                            bytes.insert(bytes.end(), 40, 0x55);
                                            writeBytes(picture, bytes);
                                        },
                                        "it is cut short (truncated)"},
                      UnloadablePicture{"Damaged",
                                        [](const fs::path& picture, const fs::path&) {
                                            std::vector<uint8_t> bytes = pngStart(8, 8);
                                            // Header and end chunk are both in place with no
                                            // picture data between them, so the file looks
                                            // complete and the refusal is left to the decoder.
                                            bytes.insert(bytes.end(), kEnd.begin(), kEnd.end());
                                            writeBytes(picture, bytes);
                                        },
                                        "its picture data cannot be decoded"},
                      UnloadablePicture{"NotAPng",
                                        [](const fs::path& picture, const fs::path&) {
                                            writeBytes(picture, {'G', 'I', 'F', '8', '9', 'a'});
                                        },
                                        "it is not a PNG picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileBytesTest, ReadsOnlyRegularFilesUpToTheLimit) {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/cr-bytes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(engine::FileBytes::write(dir / "file", bytes));
    EXPECT_EQ(engine::FileBytes::read(dir / "file"), bytes);
    fs::create_symlink(dir / "file", dir / "link");
    // Reading /dev/zero never reaches an end, so a reader that followed this link would have no
    // natural point to stop.
    fs::create_symlink("/dev/zero", dir / "endless");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The same file was read successfully above; its size is now the one thing that has changed.
    fs::resize_file(dir / "file", engine::FileBytes::kMaxBytes + 1);
    for (const char* name : {"link", "endless", "fifo", "file"}) {
        EXPECT_FALSE(engine::FileBytes::read(dir / name).has_value()) << name;
    }
    fs::remove_all(dir);
}

} // namespace
