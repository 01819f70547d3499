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
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// Each synth has its own noise seed, so the clips do not depend on the order in which
// the threads run. The music tracks take a thread each; the short effects share one.
PendingSounds::PendingSounds() {
    static_assert(C_Audio::kClipPaths.size() == SoundEffects::kCount);
    static_assert(C_Audio::kMusicPaths.size() == Music::kCount);
    for (size_t i = 0; i < C_Audio::kMusicPaths.size(); ++i) {
        const std::string_view path = C_Audio::kMusicPaths[i];
        m_music.push_back(std::async(std::launch::async, [i, path] {
            return Music::make(static_cast<int>(i), clipName(path));
        }));
    }
    m_effects = std::async(std::launch::async, [] {
        std::vector<std::shared_ptr<const engine::AudioClip>> clips;
        for (size_t i = 0; i < C_Audio::kClipPaths.size(); ++i) {
            clips.push_back(
                SoundEffects::make(static_cast<int>(i), clipName(C_Audio::kClipPaths[i])));
        }
        return clips;
    });
}

void PendingSounds::registerInto(engine::Resources& resources) {
    for (size_t i = 0; i < m_music.size(); ++i) {
        resources.addClip(std::string(C_Audio::kMusicPaths[i]), m_music[i].get());
    }
    const auto effects = m_effects.get();
    for (size_t i = 0; i < effects.size(); ++i) {
        resources.addClip(std::string(C_Audio::kClipPaths[i]), effects[i]);
    }
    m_music.clear();
}

void registerSoundResources(engine::Resources& resources) {
    PendingSounds().registerInto(resources);
}

} // namespace content
