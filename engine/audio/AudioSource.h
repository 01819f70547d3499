#pragma once
// A sound source on a scene object: one main clip (play, stop, loop, volume) and any
// number of one-shots that overlap each other and the main clip.
//
// Only a source that is enabled on an active object plays: play() and playOneShot() on
// any other are ignored with a warning, and a source whose object is deactivated (or
// that is disabled or destroyed) falls silent at the end of that frame, one-shots too.
// Activating it again does not resume anything. Playing without a clip does nothing.
#include "engine/core/Component.h"

#include <memory>

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // A different clip stops the main clip if it plays; one-shots go on.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return m_volume; }
    // Clamped to 0..1; applies to what plays from the next frame's mix on.
    void setVolume(float volume);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // A muted source plays on in silence: its clips keep their time, only nothing is heard.
    bool mute() const { return m_mute; }
    void setMute(bool mute) { m_mute = mute; }

    // Starts the clip from its beginning, also when it plays already.
    void play();
    // Stops the main clip; one-shots play to their end.
    void stop();
    // Plays a clip once at volume × volumeScale, over whatever else plays.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // True while the main clip plays: a non-looping clip until its length has passed.
    bool isPlaying() const;

private:
    bool canPlay(const char* what) const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
};

} // namespace engine
