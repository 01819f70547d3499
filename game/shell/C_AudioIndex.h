#pragma once
// The game's names for C_Audio's indices: one-shot and loop clips (positions in
// C_Audio::kClipPaths) and music families (for f_PlayMusic).
class C_AudioIndex {
public:
    C_AudioIndex() = delete;

    static constexpr int kSoundSelect = 0;
    static constexpr int kSoundOther = 1;
    static constexpr int kLoopBubbles = 2;
    static constexpr int kSoundShowFrame = 3;
    static constexpr int kSoundCarStart = 4;
    static constexpr int kSoundPovorot = 8;
    static constexpr int kSoundCristal = 9;
    static constexpr int kSoundDiamant = 10;
    static constexpr int kSoundPoke = 11;
    static constexpr int kSoundFinish = 12;
    static constexpr int kSoundStar = 13;
    static constexpr int kSoundLetter = 14;
    static constexpr int kSoundLose = 15;

    static constexpr int kMusicMenu = 0;
    static constexpr int kMusicRace = 1;
};
