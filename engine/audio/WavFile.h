#pragma once
// 16-bit PCM WAV files (mono or stereo) to and from sound clips: asset sounds load
// through it, and generated sounds can be written out. A file that is not such a WAV
// file, or is cut short, gives an error in the log and no clip.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavFile {
public:
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path,
                                                 std::string name);
    static std::shared_ptr<const AudioClip> decode(std::span<const uint8_t> bytes,
                                                   std::string name);
    static std::vector<uint8_t> encode(const AudioClip& clip);
    // False, with an error in the log, when the file cannot be written.
    static bool save(const AudioClip& clip, const std::filesystem::path& path);
};

} // namespace engine
