#pragma once
// Sound sources of the world and the voices that play; hands them to a mixer.
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem {
public:
    void add(AudioSource& source);
    void remove(AudioSource& source);
    // Advances the playing voices by one frame.
    void update(float deltaTime);

private:
    std::vector<AudioSource*> m_sources;
};

} // namespace engine
