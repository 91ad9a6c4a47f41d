#pragma once
// Sound playback through a command-line player found on PATH (aplay, paplay or pw-play, in that order).
// Without one the station stays silent. One sound plays at a time: a new one stops the one playing.

#include <functional>
#include <memory>
#include <string>

namespace platform::win {

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Plays a sound file; wait: returns when it has ended, else at once. False when nothing could be played.
    virtual bool Play(const std::string& path, bool wait) = 0;
    virtual void Stop() = 0;
};

// The player program of the machine: its full path, or empty when none is on PATH.
std::string FindSoundPlayer();

// Output through the player found on PATH at its first sound. Without one it is silent, and says so once
// through the note hook.
std::unique_ptr<SoundOutput> MakePlayerSoundOutput();

// The output of the run (a player output made at first use).
SoundOutput& SystemSoundOutput();
void SetSoundNoteHook(std::function<void(const std::string& note)> hook);

}  // namespace platform::win
