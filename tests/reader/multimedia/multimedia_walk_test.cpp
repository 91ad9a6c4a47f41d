// The marker walk over a mail's text: which files are played and shown for each trigger and switch.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reader/multimedia/multimedia_walk.h"

namespace {

using reader::MultimediaTrigger;
using Trigger = MultimediaTrigger;

class RecordingOutput : public reader::MultimediaOutput
{
public:
    std::set<std::string> present;
    std::vector<std::string> events;

    bool FileExists(const std::string& path) override { return present.count(path) != 0; }
    void PlaySound(const std::string& path) override { events.push_back("play " + path); }
    void ShowPicture(const std::string& path) override { events.push_back("show " + path); }
    void ReportMissing(const std::string& path) override { events.push_back("missing " + path); }
};

struct Case
{
    const char* what;
    const char* text;
    Trigger trigger;
    reader::MultimediaSwitchState switches;
    std::vector<std::string> events;
};

TEST(MultimediaWalk, PlaysAndShowsWhatTheTriggerAllows)
{
    const reader::MultimediaSwitchState all{true, true, false};
    const reader::MultimediaSwitchState warn{true, true, true};
    const reader::MultimediaSwitchState no_pictures{true, false, false};
    const reader::MultimediaSwitchState no_sounds{false, true, false};
    const Case cases[] = {
        {"picture when shown", "See VkMB21A here", Trigger::MailShown, all, {"show mm/0000001A.BMP"}},
        {"lower-case kind", "VkMb21a", Trigger::MailShown, all, {"show mm/0000001A.BMP"}},
        {"digit 1 not when shown", "VkMB11A", Trigger::MailShown, all, {}},
        {"digit 1 when the line is drawn", "VkMB11A", Trigger::LineDrawn, all, {"show mm/0000001A.BMP"}},
        {"digit 4 only on a double click", "VkMB41A", Trigger::MailShown, all, {}},
        {"double click takes any digit", "VkMB41A", Trigger::DoubleClick, all, {"show mm/0000001A.BMP"}},
        {"pictures off", "VkMB21A", Trigger::MailShown, no_pictures, {}},
        {"double click with pictures off", "VkMB21A", Trigger::DoubleClick, no_pictures, {"show mm/0000001A.BMP"}},
        {"nine digits", "VkMB2123456789 VkMB2x1A", Trigger::MailShown, all, {}},
        {"eight digits", "VkMW2ABCDEF01\r\n", Trigger::MailShown, all, {"play mm/ABCDEF01.WAV"}},
        {"not hex", "VkMW21G", Trigger::MailShown, all, {}},
        {"other kind letter", "VkMX21A VkMW2a", Trigger::MailShown, all, {"play mm/0000000A.WAV"}},
        {"two sounds, first plays", "VkMW2a VkMW2b", Trigger::MailShown, all, {"play mm/0000000A.WAV"}},
        {"two sounds on a double click",
         "VkMW2a VkMW2b",
         Trigger::DoubleClick,
         all,
         {"play mm/0000000A.WAV", "play mm/0000000B.WAV"}},
        {"first matching sound plays", "VkMW1a VkMW2b", Trigger::MailShown, all, {"play mm/0000000B.WAV"}},
        {"picture phase takes a picture first",
         "VkMB21A VkMW2a",
         Trigger::MailShown,
         all,
         {"show mm/0000001A.BMP", "play mm/0000000A.WAV"}},
        {"sounds off, picture stays", "VkMW2a VkMB21A", Trigger::MailShown, no_sounds, {"show mm/0000001A.BMP"}},
        {"missing file silent", "VkMB2ff", Trigger::MailShown, all, {}},
        {"missing file warned", "VkMB2ff", Trigger::MailShown, warn, {"missing mm/000000FF.BMP"}},
    };
    for (const Case& c : cases) {
        RecordingOutput out;
        out.present = {"mm/0000001A.BMP", "mm/0000000A.WAV", "mm/0000000B.WAV", "mm/ABCDEF01.WAV"};
        reader::MultimediaShownFlags flags;
        reader::WalkMultimediaMarkers(c.text, c.trigger, false, c.switches, flags, "mm", out);
        EXPECT_EQ(out.events, c.events) << c.what;
    }
}

TEST(MultimediaWalk, OneSoundAndPicturePerDisplayAndNoneWithCtrl)
{
    RecordingOutput out;
    out.present = {"mm/0000000A.WAV", "mm/0000001A.BMP"};
    const reader::MultimediaSwitchState all{true, true, false};
    reader::MultimediaShownFlags flags;
    reader::WalkMultimediaMarkers("VkMW2a VkMB21A", Trigger::MailShown, true, all, flags, "mm", out);
    EXPECT_TRUE(out.events.empty());
    EXPECT_FALSE(flags.sound_played || flags.picture_shown);

    reader::WalkMultimediaMarkers("VkMW2a VkMB21A", Trigger::MailShown, false, all, flags, "mm", out);
    EXPECT_TRUE(flags.sound_played && flags.picture_shown);
    // Drawing the lines later in the same display plays nothing again; a double click does.
    reader::WalkMultimediaMarkers("VkMW1a VkMB11A", Trigger::LineDrawn, false, all, flags, "mm", out);
    EXPECT_EQ(out.events.size(), 2u);
    reader::WalkMultimediaMarkers("VkMW1a", Trigger::DoubleClick, false, all, flags, "mm", out);
    EXPECT_EQ(out.events.back(), "play mm/0000000A.WAV");
}

}  // namespace
