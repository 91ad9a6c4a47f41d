#include "core/sound/sound_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "platform/win/sound_player.h"
#include "tests/support/temp_dir.h"

namespace {

// Plays nothing; notes what it was asked.
class RecordingOutput : public platform::win::SoundOutput
{
public:
    bool Play(const std::string& path, bool wait) override
    {
        calls.push_back((wait ? "sync " : "async ") + path);
        return true;
    }
    void Stop() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
};

class SoundEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        testsupport::WriteFileText(m_dir / "ding.wav", "RIFF");
        testsupport::WriteFileText(m_dir / "none", "RIFF");
        core::SetSoundOutput(&m_output);
    }
    void TearDown() override
    {
        core::SetSoundOutput(nullptr);
        core::SoundEventTable().RemoveAll();
    }
    void UseLines(const std::vector<std::string>& lines)
    {
        auto& table = core::SoundEventTable();
        table.RemoveAll();
        for (const auto& line : lines)
            table.AddTail(line);
    }

    testsupport::TempDir m_dir;
    RecordingOutput m_output;
};

TEST_F(SoundEventsTest, EventPartOfTheLineIsComparedAsAPrefix)
{
    const std::string ding = m_dir / "ding.wav";
    UseLines({"MAIL_TO_ME\tNONE", "TOSSER\t" + ding, "TOSSER_START\tSTOP", "NEW_NETMAIL\t" + m_dir / "none",
              "APPLICATION_END\t" + ding, "NO_TAB_LINE", "SEARCH_END\tSystemAsterisk",
              "PURGER_END\t" + platform::win::FromUtf8("Не задано", platform::win::CodePage::Cp1251)});
    struct Case
    {
        const char* event;
        int result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"TOSSER_START", 1, {"async " + ding}},  // the line "TOSSER" comes first and covers the name
        {"TOSSER", 1, {"async " + ding}},
        {"TOSS", 0, {}},                                  // a name shorter than the event part does not match
        {"MAIL_TO_ME", 1, {}},                            // NONE: nothing plays
        {"NEW_NETMAIL", 1, {"async " + m_dir / "none"}},  // "none" in lower case is a file name
        {"APPLICATION_END", 1, {"sync " + ding}},         // the last sound of the run is waited for
        {"NO_TAB_LINE", 0, {}},
        {"SEARCH_END", 1, {}},   // a system sound name without a file plays nothing
        {"PURGER_END", 1, {}},   // the Russian "not set"
        {"ISDN_FAILED", 0, {}},  // not in the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        m_output.calls.clear();
        EXPECT_EQ(core::PlaySoundEvent(c.event, 0), c.result);
        EXPECT_EQ(m_output.calls, c.calls);
    }
}

TEST_F(SoundEventsTest, StopWordStopsTheSoundPlaying)
{
    UseLines({"TOSSER_END\tSTOP"});
    EXPECT_EQ(core::PlaySoundEvent("TOSSER_END", 0), 1);
    EXPECT_EQ(m_output.calls, std::vector<std::string>{"stop"});
}

TEST_F(SoundEventsTest, EmptySectionGivesTheDefaults)
{
    core::CConfigList list;
    list.AddTail("stale line");
    core::LoadSoundEvents(list, false);
    ASSERT_EQ(list.GetCount(), 22);
    EXPECT_EQ(list.GetAt(0), "APPLICATION_START\tNONE");
    EXPECT_EQ(list.GetAt(4), "PURGER_END\tSTOP");
    EXPECT_EQ(list.GetAt(11), "NLCOMP_END\tSTOP");
    EXPECT_EQ(list.GetAt(21), "INCOMING_CAPI\tNONE");
}

TEST_F(SoundEventsTest, SectionRoundTripAndDefaultsOnRequest)
{
    core::CConfigList list;
    list.AddTail("TOSSER_START\t/snd/a=b.wav");
    list.AddTail("MAILER_END\tSTOP");
    core::SaveSoundEvents(list);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Sounds, "TOSSER_START", ""), "/snd/a=b.wav");

    core::CConfigList loaded;
    core::LoadSoundEvents(loaded, false);
    // The '=' between key and value becomes the TAB; one inside the path stays.
    EXPECT_EQ(loaded.Items(), (std::vector<std::string>{"TOSSER_START\t/snd/a=b.wav", "MAILER_END\tSTOP"}));

    core::LoadSoundEvents(loaded, true);
    EXPECT_EQ(loaded.GetCount(), 22);
}

TEST_F(SoundEventsTest, SoundFilesPlayAsAsked)
{
    const std::string ding = m_dir / "ding.wav";
    core::PlaySoundFile(ding);
    EXPECT_EQ(core::PlaySoundFileSync(ding), 1);
    core::PlaySoundFile(m_dir / "missing.wav");
    core::StopSound();
    EXPECT_EQ(m_output.calls, (std::vector<std::string>{"async " + ding, "sync " + ding, "stop"}));
}

}  // namespace
