#pragma once
// The switches and the picture size of section Multimedia, held for the run, and what the present display of a
// mail has already played and shown.

#include "reader/multimedia/multimedia_walk.h"

namespace reader {

// BmpSize: 0 full size, 1 two thirds, 2 one half, 3 five fourteenths.
inline constexpr int kBmpSizeCount = 4;
// The factor a picture is shown at for a BmpSize value (a value out of range shows full size).
double PictureScale(int bmp_size);

struct MultimediaSettings
{
    MultimediaSwitchState switches;
    int bmp_size = 0;
};
// The settings the reader works with; the setup dialog changes them while it is open.
MultimediaSettings& CurrentMultimedia();

// Reads PlaySound, DisplayBmp, WarnAbsent and BmpSize into the reader's settings and switches.
void LoadMultimediaSettings();
// Writes the four keys from the reader's settings.
void SaveMultimediaSettings();

// Cleared by the reader when it shows a mail.
MultimediaShownFlags& ShownMultimedia();
void ResetShownMultimedia();

}  // namespace reader
