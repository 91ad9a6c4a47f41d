#include "reader/multimedia/multimedia_settings.h"

#include "core/mail/reader_state.h"
#include "core/settings/profile_settings.h"

namespace reader {

namespace {

constexpr int kSection = core::ProfileSection::Multimedia;

}  // namespace

double PictureScale(int bmp_size)
{
    switch (bmp_size) {
    case 1: return 2.0 / 3.0;
    case 2: return 0.5;
    case 3: return 5.0 / 14.0;
    default: return 1.0;
    }
}

MultimediaSettings& CurrentMultimedia()
{
    static MultimediaSettings settings;
    return settings;
}

void LoadMultimediaSettings()
{
    MultimediaSettings& s = CurrentMultimedia();
    s.switches.play_sounds = core::ProfileGetInt(kSection, "PlaySound", 1) != 0;
    s.switches.show_pictures = core::ProfileGetInt(kSection, "DisplayBmp", 1) != 0;
    s.switches.warn_absent = core::ProfileGetInt(kSection, "WarnAbsent", 0) != 0;
    s.bmp_size = core::ProfileGetInt(kSection, "BmpSize", 0);
    if (s.bmp_size < 0 || s.bmp_size >= kBmpSizeCount)
        s.bmp_size = 0;
    // The reader's marks and searches turn the switches off and on through these.
    core::MultimediaSwitches& shared = core::Multimedia();
    shared.play_sounds = s.switches.play_sounds;
    shared.show_pictures = s.switches.show_pictures;
    shared.warn_missing_picture = s.switches.warn_absent;
}

void SaveMultimediaSettings()
{
    const MultimediaSettings& s = CurrentMultimedia();
    core::ProfileWriteInt(kSection, "PlaySound", s.switches.play_sounds ? 1 : 0, false);
    core::ProfileWriteInt(kSection, "DisplayBmp", s.switches.show_pictures ? 1 : 0, false);
    core::ProfileWriteInt(kSection, "WarnAbsent", s.switches.warn_absent ? 1 : 0, false);
    core::ProfileWriteInt(kSection, "BmpSize", s.bmp_size, false);
    core::MultimediaSwitches& shared = core::Multimedia();
    shared.play_sounds = s.switches.play_sounds;
    shared.show_pictures = s.switches.show_pictures;
    shared.warn_missing_picture = s.switches.warn_absent;
}

MultimediaShownFlags& ShownMultimedia()
{
    static MultimediaShownFlags flags;
    return flags;
}

void ResetShownMultimedia()
{
    ShownMultimedia() = {};
}

}  // namespace reader
