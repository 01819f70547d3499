/*
 * Walks the sound player's two path lists and registers one generated clip per path, the position
 * in the list choosing the sound.
 */
#include "content/sound/SoundResources.h"

#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Audio.h"

#include <string>
#include <string_view>

namespace content {
namespace {

// A clip is named after the last part of its path.
std::string clipName(std::string_view path) {
    // "menu/click" gives "click"; a path without a slash is used whole.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

void registerSoundResources(engine::Resources& resources) {
    // Equal sizes keep each index below in the range make() accepts, so it does not return null.
    static_assert(C_Audio::kClipPaths.size() == SoundEffects::kCount);
    static_assert(C_Audio::kMusicPaths.size() == Music::kCount);
    for (size_t i = 0; i < C_Audio::kClipPaths.size(); ++i) {
        const std::string_view path = C_Audio::kClipPaths[i];
        resources.addClip(std::string(path),
                          SoundEffects::make(static_cast<int>(i), clipName(path)));
    }
    for (size_t i = 0; i < C_Audio::kMusicPaths.size(); ++i) {
        const std::string_view path = C_Audio::kMusicPaths[i];
        resources.addClip(std::string(path), Music::make(static_cast<int>(i), clipName(path)));
    }
}

} // namespace content
