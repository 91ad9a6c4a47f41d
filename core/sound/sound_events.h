#pragma once
// Sound events: fixed event names with the sounds the user assigns to them (profile section Sounds), kept
// in one process-wide list of "EVENT<TAB>sound" lines. A sound is a wave file path, "NONE" or "Не задано"
// (no sound), or "STOP" (stop the sound that plays).

#include <string>
#include <string_view>

namespace platform::win {
class SoundOutput;
}

namespace core {

class CConfigList;

// The process-wide sound list; it changes only in the sound setup on the UI thread.
CConfigList& SoundEventTable();

// The 22 default lines, LF-separated.
const std::string& DefaultSoundEventText();

// Clears the list and fills it from section Sounds, or from the defaults when the section is empty or
// defaults are asked for.
void LoadSoundEvents(CConfigList& list, bool defaults);
// Writes every line as event = sound into section Sounds.
void SaveSoundEvents(const CConfigList& list);

// Plays the sound of the first line whose event part begins the name; 1 when a line matched, else 0.
// flag: 1 for NEW_NETMAIL and NEW_LOCALMAIL, 0 for the other events.
int PlaySoundEvent(std::string_view event, int flag);
void PlaySoundFile(std::string_view sound);
int PlaySoundFileSync(std::string_view sound);
void StopSound();

// The line of the list that an event name matches (-1 for none): its event part, the text before the
// first TAB, equals the name's first characters over its own length.
int FindSoundEventLine(const CConfigList& list, std::string_view event);

// The output the sounds go to: the system's player unless a test sets its own (nullptr restores it).
void SetSoundOutput(platform::win::SoundOutput* output);

}  // namespace core
