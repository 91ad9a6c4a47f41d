#pragma once
// Multimedia markers in a mail's text and the walk that plays and shows what they name. A marker is "VkM", a
// kind letter ('B' or 'b' a picture, 'W' or 'w' a sound), an option digit (1 when the line is drawn, 2 when the
// mail is shown, 4 only on a double click), and a word of 1 to 8 hexadecimal digits up to the next white space;
// it names the file of that number, 8 hex digits, with ".BMP" or ".WAV", in the multimedia folder.

#include <optional>
#include <string>
#include <string_view>

namespace reader {

struct MultimediaMarker
{
    bool picture = false;  // else a sound
    char option = 0;       // the option digit as written
    std::string word;      // up to the next white space
    std::size_t end = 0;   // where the walk goes on
};

// The next marker with a kind letter at or after from; nullopt when none is left.
std::optional<MultimediaMarker> NextMultimediaMarker(std::string_view text, std::size_t from);
// "0000001A.BMP" for a picture marker of word 1A; empty when the word is not 1 to 8 hexadecimal digits.
std::string MarkerFileName(const MultimediaMarker& marker);

// What the walk was asked for.
enum class MultimediaTrigger : int { LineDrawn = 1, MailShown = 2, DoubleClick = 3 };

// What the walk plays and shows through; the station's own goes to the sound layer and the picture window.
class MultimediaOutput
{
public:
    virtual ~MultimediaOutput() = default;
    virtual bool FileExists(const std::string& path) = 0;
    virtual void PlaySound(const std::string& path) = 0;
    virtual void ShowPicture(const std::string& path) = 0;
    // A marked file is missing and not-found messages are on.
    virtual void ReportMissing(const std::string& path) = 0;
};

struct MultimediaSwitchState
{
    bool play_sounds = true;
    bool show_pictures = true;
    bool warn_absent = false;
};

// During the present display of a mail: a sound was played, a picture was shown.
struct MultimediaShownFlags
{
    bool sound_played = false;
    bool picture_shown = false;
};

// Walks the text marker by marker in a sound and a picture phase, as the trigger and the switches allow; the
// flags are updated. Nothing happens while Ctrl is held.
void WalkMultimediaMarkers(std::string_view text, MultimediaTrigger trigger, bool ctrl_held,
                           const MultimediaSwitchState& switches, MultimediaShownFlags& flags,
                           const std::string& folder, MultimediaOutput& output);

}  // namespace reader
