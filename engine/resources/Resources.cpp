/*
 * Answers requests by path, trying the assets folder before the registered resources. A sprite or
 * clip request goes through cached(), which runs the loader once per path; a null result sends the
 * request on to lookup() among the registered ones. Templates come from registration alone. The
 * file caches change inside const methods, so concurrent requests need synchronisation by the
 * caller. Changing the folder or the decoder drops the cached results that depended on it.
 */
#include "engine/resources/Resources.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/PngHeader.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/RegularFile.h"

#include <cerrno>
#include <system_error>

namespace engine {
namespace {
// Works for any of the maps by path: a missing entry is logged on each request and gives a
// default-made value, which is null for the shared pointers.
template <class Map> auto lookup(const Map& map, std::string_view path, const char* kind) {
    auto it = map.find(path);
    if (it == map.end()) {
        Log::error(std::string("missing ") + kind + " resource: " + std::string(path));
        return typename Map::mapped_type{};
    }
    return it->second;
}

// Why an asset file could not be read, in words that follow "it".
std::string unreadable(int error) {
    // The size limit gets its own wording, with the limit in MiB; other errors are worded by
    // RegularFile.
    if (error == EFBIG) {
        return "is larger than " + std::to_string(FileBytes::kMaxBytes / (1024 * 1024)) +
               " MiB, the most an asset file may take";
    }
    return RegularFile::describe(error);
}

void refusePicture(const std::filesystem::path& file, const std::string& why) {
    Log::error("cannot load picture file " + file.string() + ": " + why +
               "; the built-in picture is used");
}

// The cached result for the path, loading it on the first request.
template <class Map, class Load> auto cached(Map& cache, std::string_view path, Load load) {
    auto it = cache.find(path);
    if (it == cache.end()) {
        // A null result is stored as well, so a path without a usable file is not looked for on
        // disk again until the cache is cleared.
        it = cache.emplace(std::string(path), load()).first;
    }
    return it->second;
}
} // namespace

void Resources::addSprite(std::string path, std::shared_ptr<const Sprite> sprite) {
    // A later registration under the same path replaces the earlier one. A file sprite already
    // cached keeps what it copied from the earlier one, so register before the first request.
    m_sprites.insert_or_assign(std::move(path), std::move(sprite));
}
void Resources::addClip(std::string path, std::shared_ptr<const AudioClip> clip) {
    m_clips.insert_or_assign(std::move(path), std::move(clip));
}
void Resources::addTemplate(std::string path, Template source) {
    m_templates.insert_or_assign(std::move(path), std::move(source));
}

void Resources::setAssetsDir(std::filesystem::path dir) {
    m_assetsDir = std::move(dir);
    // Cached results, nulls included, came from the previous folder and would otherwise hide the
    // files of the new one.
    m_spriteFiles.clear();
    m_clipFiles.clear();
}

void Resources::setImageDecoder(ImageDecoder decoder) {
    m_decodeImage = std::move(decoder);
    // Sprites cached as null for want of a decoder get another try. Clips do not depend on the
    // decoder, so their cache stays.
    m_spriteFiles.clear();
    m_warnedNoDecoder = false;
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view path) const {
    // Null here means no usable file, and the registered sprite is used instead.
    if (auto fromFile = cached(m_spriteFiles, path, [&] { return loadSprite(path); })) {
        return fromFile;
    }
    return lookup(m_sprites, path, "sprite");
}

std::shared_ptr<const AudioClip> Resources::clip(std::string_view path) const {
    if (auto fromFile = cached(m_clipFiles, path, [&] { return loadClip(path); })) {
        return fromFile;
    }
    return lookup(m_clips, path, "sound");
}

std::vector<std::shared_ptr<const AudioClip>> Resources::clips() const {
    std::vector<std::shared_ptr<const AudioClip>> all;
    all.reserve(m_clips.size());
    // Walks the registered clips only; a file that replaces one is seen through clip() alone.
    for (const auto& [path, clip] : m_clips) {
        all.push_back(clip);
    }
    return all;
}

const Template* Resources::findTemplate(std::string_view path) const {
    auto it = m_templates.find(path);
    if (it == m_templates.end()) {
        Log::error("missing template resource: " + std::string(path));
        return nullptr;
    }
    // Points into the map, whose elements do not move when others are added. Registering the same
    // path again changes the template behind this pointer.
    return &it->second;
}

// The asset file for the path, empty when there is none.
std::filesystem::path Resources::assetFile(std::string_view path, const char* extension) const {
    if (m_assetsDir.empty()) {
        return {};
    }
    // The extension is appended as text, so a path with a dot keeps it: "a.b" becomes "a.b.png".
    std::filesystem::path file = m_assetsDir / (std::string(path) + extension);
    std::error_code error;
    // With the error code a failed check returns false instead of throwing, and counts as no file.
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path{};
}

// A PNG asset keeps the pivot and scale of the sprite it replaces.
std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path) const {
    const std::filesystem::path file = assetFile(path, ".png");
    if (file.empty()) {
        return nullptr;
    }
    auto image = decodeImage(file);
    if (!image) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // Copies the registered sprite, if there is one that is not null, and then overwrites only the
    // rectangle and the image.
    if (auto registered = m_sprites.find(path);
        registered != m_sprites.end() && registered->second) {
        *sprite = *registered->second;
    }
    // Must follow the copy, or the registered sprite's rectangle would be applied to a picture of
    // another size. It covers the whole file picture, and is set before the image pointer is moved
    // away.
    sprite->rect = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
    sprite->image = std::move(image);
    return sprite;
}

std::shared_ptr<const Image> Resources::decodeImage(const std::filesystem::path& file) const {
    if (!m_decodeImage) {
        if (!m_warnedNoDecoder) {
            // Remembered across paths, so only the first PNG asset met without a decoder is
            // reported.
            m_warnedNoDecoder = true;
            Log::warning("PNG assets are ignored: no image decoder (first: " + file.string() + ")");
        }
        return nullptr;
    }
    int error = 0;
    const auto bytes = FileBytes::read(file, &error);
    if (!bytes) {
        refusePicture(file, "it " + unreadable(error));
        return nullptr;
    }
    // A file that does not start like a PNG is left to the decoder, which refuses it.
    const auto size = PngHeader::size(*bytes);
    // A side of exactly 4096 passes and 4097 is refused. Testing the stated size before the
    // decoder runs avoids holding the decoded pixels.
    if (size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide)) {
        Log::error("picture file " + file.string() + " is refused: " + std::to_string(size->width) +
                   " x " + std::to_string(size->height) + " pixels is more than " +
                   std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
                   "; the built-in picture is used");
        return nullptr;
    }
    auto image = m_decodeImage(*bytes);
    if (!image) {
        // The order picks the most telling reason: no readable header, then no end chunk, and only
        // then bad data between the two. The null image is still returned, so the caller falls
        // back.
        refusePicture(file, !size                       ? "it is not a PNG picture"
                            : !PngHeader::ended(*bytes) ? "it is cut short (truncated)"
                                                        : "its picture data cannot be decoded");
    }
    return image;
}

std::shared_ptr<const AudioClip> Resources::loadClip(std::string_view path) const {
    const std::filesystem::path file = assetFile(path, ".wav");
    // No file gives null without an error here, since having no asset for a path is normal.
    return file.empty() ? nullptr : WavFile::load(file, std::string(path));
}

} // namespace engine
