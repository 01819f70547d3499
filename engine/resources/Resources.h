#pragma once
// Resource registry: sprites, sound clips and object templates by path. content/
// registers the generated ones at start-up. An assets folder, when set, may hold
// <path>.png and <path>.wav files that replace the registered sprite or clip of that
// path; they are read once and kept. Only regular files of a bounded size are read, and a
// picture larger than kMaxPictureSide on a side is refused; the registered one is used
// instead. A missing path is a log error and an empty result.
#include "engine/base/Math.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;
struct AudioClip;
class Image;

class Resources {
public:
    // A PNG asset wider or taller than this is refused from its header, before decoding.
    static constexpr uint32_t kMaxPictureSide = 4096;

    // Turns the bytes of a PNG file into an image; null when it cannot.
    using ImageDecoder = std::function<std::shared_ptr<const Image>(std::span<const uint8_t>)>;

    void addSprite(std::string path, std::shared_ptr<const Sprite> sprite);
    void addClip(std::string path, std::shared_ptr<const AudioClip> clip);
    void addTemplate(std::string path, Template source);

    // Empty: no asset files.
    void setAssetsDir(std::filesystem::path dir);
    // Without a decoder PNG assets are ignored, with one warning.
    void setImageDecoder(ImageDecoder decoder);

    std::shared_ptr<const Sprite> sprite(std::string_view path) const;
    std::shared_ptr<const AudioClip> clip(std::string_view path) const;
    // Every registered clip, in the order of their paths (a front end makes them ahead).
    std::vector<std::shared_ptr<const AudioClip>> clips() const;
    // Null when missing (World::instantiate builds it).
    const Template* findTemplate(std::string_view path) const;

private:
    template <class T> using ByPath = std::map<std::string, T, std::less<>>;

    std::filesystem::path assetFile(std::string_view path, const char* extension) const;
    std::shared_ptr<const Sprite> loadSprite(std::string_view path) const;
    std::shared_ptr<const AudioClip> loadClip(std::string_view path) const;
    std::shared_ptr<const Image> decodeImage(const std::filesystem::path& file) const;

    ByPath<std::shared_ptr<const Sprite>> m_sprites;
    ByPath<std::shared_ptr<const AudioClip>> m_clips;
    ByPath<Template> m_templates;

    std::filesystem::path m_assetsDir;
    ImageDecoder m_decodeImage;
    // What the asset files gave per path, null when there is no usable file.
    mutable ByPath<std::shared_ptr<const Sprite>> m_spriteFiles;
    mutable ByPath<std::shared_ptr<const AudioClip>> m_clipFiles;
    mutable bool m_warnedNoDecoder = false;
};

} // namespace engine
