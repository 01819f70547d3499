#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
template <class Map> auto lookup(const Map& map, std::string_view path, const char* kind) {
    auto it = map.find(path);
    if (it == map.end()) {
        Log::error(std::string("missing ") + kind + " resource: " + std::string(path));
        return typename Map::mapped_type{};
    }
    return it->second;
}
} // namespace

void Resources::addSprite(std::string path, std::shared_ptr<const Sprite> sprite) {
    m_sprites.insert_or_assign(std::move(path), std::move(sprite));
}
void Resources::addClip(std::string path, std::shared_ptr<const AudioClip> clip) {
    m_clips.insert_or_assign(std::move(path), std::move(clip));
}
void Resources::addTemplate(std::string path, Template source) {
    m_templates.insert_or_assign(std::move(path), std::move(source));
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view path) const {
    return lookup(m_sprites, path, "sprite");
}
std::shared_ptr<const AudioClip> Resources::clip(std::string_view path) const {
    return lookup(m_clips, path, "sound");
}
const Template* Resources::findTemplate(std::string_view path) const {
    auto it = m_templates.find(path);
    if (it == m_templates.end()) {
        Log::error("missing template resource: " + std::string(path));
        return nullptr;
    }
    return &it->second;
}

} // namespace engine
