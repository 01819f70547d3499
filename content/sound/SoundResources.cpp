#include "content/sound/SoundResources.h"

#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Audio.h"

#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace content {
namespace {

// A clip is named after the last part of its path.
std::string clipName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// Every clip is synthesised on its own thread (each synth has its own noise seed, so the
// result does not depend on the order), then registered in path order.
void registerSoundResources(engine::Resources& resources) {
    static_assert(C_Audio::kClipPaths.size() == SoundEffects::kCount);
    static_assert(C_Audio::kMusicPaths.size() == Music::kCount);
    using Made = std::future<std::shared_ptr<const engine::AudioClip>>;
    std::vector<std::pair<std::string_view, Made>> clips;
    for (size_t i = 0; i < C_Audio::kMusicPaths.size(); ++i) {
        const std::string_view path = C_Audio::kMusicPaths[i];
        clips.emplace_back(path, std::async(std::launch::async, [i, path] {
                               return Music::make(static_cast<int>(i), clipName(path));
                           }));
    }
    for (size_t i = 0; i < C_Audio::kClipPaths.size(); ++i) {
        const std::string_view path = C_Audio::kClipPaths[i];
        clips.emplace_back(path, std::async(std::launch::async, [i, path] {
                               return SoundEffects::make(static_cast<int>(i), clipName(path));
                           }));
    }
    for (auto& [path, made] : clips) {
        resources.addClip(std::string(path), made.get());
    }
}

} // namespace content
