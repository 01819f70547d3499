#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioSystem::add(AudioSource& source) { m_sources.push_back(&source); }
void AudioSystem::remove(AudioSource& source) { std::erase(m_sources, &source); }
void AudioSystem::update(float) {}

} // namespace engine
