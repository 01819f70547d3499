#pragma once
// Resource registry: sprites, sound clips and object templates by path. content/
// registers the generated ones at start-up; a missing path is a log error and an
// empty result.
#include "engine/core/World.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Sprite;
struct AudioClip;

class Resources {
public:
    void addSprite(std::string path, std::shared_ptr<const Sprite> sprite);
    void addClip(std::string path, std::shared_ptr<const AudioClip> clip);
    void addTemplate(std::string path, Template source);

    std::shared_ptr<const Sprite> sprite(std::string_view path) const;
    std::shared_ptr<const AudioClip> clip(std::string_view path) const;
    // Null when missing.
    const Template* findTemplate(std::string_view path) const;

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> m_sprites;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
    std::map<std::string, Template, std::less<>> m_templates;
};

} // namespace engine
