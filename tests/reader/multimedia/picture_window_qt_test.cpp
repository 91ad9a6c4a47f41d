// The station's multimedia step: a double-clicked line's markers reach the sound layer with wave files of sox and
// the picture window with bitmaps of netpbm, found without regard to case in the multimedia folder; the window's
// size follows BmpSize, its caption the index file, and a right click hides it. Pictures in the screenshots folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/sound/sound_events.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/sound_player.h"
#include "reader/multimedia/multimedia_cfg_dlg.h"
#include "reader/multimedia/multimedia_select_dlg.h"
#include "reader/multimedia/multimedia_settings.h"
#include "reader/multimedia/picture_window.h"
#include "reader/prefs/preference_dialogs.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/peer.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class RecordingPlayer : public platform::win::SoundOutput
{
public:
    bool Play(const std::string& path, bool wait) override
    {
        played.push_back((wait ? "sync " : "async ") + path);
        return true;
    }
    void Stop() override {}
    std::vector<std::string> played;
};

class PictureWindowTest : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Multimedia]\nBmpSize=3\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        // The catalog's texts for the boxes.
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        std::filesystem::create_directories(m_dir.Path() / "Multimed");
        core::SetSoundOutput(&m_player);
        reader::InstallMultimedia();
    }
    void TearDown() override
    {
        core::SetSoundOutput(nullptr);
        for (const char* key : {reader::kMultimediaLine, reader::kMultimediaMailShown, reader::kMultimediaLineDrawn})
            reader::PreferenceDialogs().Register(key, {});
        QtScreenTest::TearDown();
    }
    std::string Media(const std::string& name) const { return m_dir / ("Multimed/" + name); }
    // A 280 x 140 picture of grey stripes, written by ppmtobmp.
    void MakeBitmap(const std::string& name)
    {
        std::string ppm = "P6\n280 140\n255\n";
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 280; ++x) {
                const char v = static_cast<char>((x / 20) * 18);
                ppm += {v, static_cast<char>(y), v};
            }
        testsupport::WriteFileText(m_dir / "in.ppm", ppm);
        const testsupport::RunResult r = testsupport::RunPeer(
            {"sh", "-c", "ppmtobmp -bpp=24 \"$0\" > \"$1\" 2>/dev/null", m_dir / "in.ppm", Media(name)});
        ASSERT_EQ(r.exit_code, 0) << r.output;
    }

    testsupport::TempDir m_dir;
    RecordingPlayer m_player;
};

TEST_F(PictureWindowTest, DoubleClickedMarkersPlayAndShow)
{
    for (const char* peer : {"ppmtobmp", "sox"})
        ASSERT_TRUE(testsupport::RequirePeer(peer));
    // The files as a user's folder holds them: in lower case.
    const testsupport::RunResult sox = testsupport::RunPeer(
        {"sox", "-n", "-r", "8000", "-c", "1", Media("0000000a.wav"), "synth", "0.1", "sine", "440"});
    ASSERT_EQ(sox.exit_code, 0) << sox.output;
    MakeBitmap("0000011b.bmp");
    testsupport::WriteFileText(Media("VMMP0001.inf"), "; index\n0000011B.BMP, Stripes of grey, test picture\n");

    ui::Dialog owner(ui::DialogTemplate{1, "Owner", "", {0, 0, 400, 300}});
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(true);
    reader::PictureWindow& pictures = reader::ThePictureWindow();
    pictures.Create(&owner);
    reader::CPictureWnd* window = pictures.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(reader::CurrentMultimedia().bmp_size, 3);

    const std::string line = "Hear VkMW4a and see VkMB411b (VkMW4b is not there)";
    // With Ctrl held nothing happens.
    EXPECT_EQ(reader::PreferenceDialogs().Run(reader::kMultimediaLine, {ui::mod::Ctrl, {line}}), 0);
    EXPECT_TRUE(m_player.played.empty());
    EXPECT_FALSE(window->IsWindowVisible());

    (void)reader::PreferenceDialogs().Run(reader::kMultimediaLine, {0, {line}});
    ASSERT_EQ(m_player.played.size(), 1u);
    EXPECT_NE(m_player.played[0].find("async "), std::string::npos);
    EXPECT_NE(m_player.played[0].find("0000000a.wav"), std::string::npos) << m_player.played[0];
    ASSERT_TRUE(window->HasPicture());
    EXPECT_TRUE(window->IsWindowVisible());
    // BmpSize 3: 280 pixels show as 100.
    EXPECT_EQ(window->ShownSize(), (ui::Size{100, 50}));
    EXPECT_EQ(window->ClientRect().Width(), 100);
    EXPECT_EQ(window->Caption(), "Stripes of grey");
    const std::filesystem::path png = testsupport::ScreenshotsDir() / "picture_window_tiny.png";
    ASSERT_TRUE(window->SaveImage(png.string()));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(testsupport::PngSize(png.string(), width, height));
    EXPECT_GE(width, 100);
    EXPECT_GE(height, 50);

    // A right click hides it and frees the picture; a file that is no bitmap is not shown.
    ui::MouseEvent click;
    click.button = ui::MouseButton::Right;
    EXPECT_TRUE(window->MouseDown(click));
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(window->HasPicture());
    EXPECT_EQ(window->ShowPicture(Media("0000000a.wav")), 0);
    EXPECT_FALSE(window->HasPicture());
    window->DestroyWindow();
}

// Showing a mail plays what its markers of option 2 name, once a display; drawing a line plays those of option 1.
TEST_F(PictureWindowTest, ShownMailsAndDrawnLinesPlayTheirOwnMarkers)
{
    ASSERT_TRUE(testsupport::RequirePeer("sox"));
    for (const char* name : {"00000001.wav", "00000002.wav"}) {
        const testsupport::RunResult sox =
            testsupport::RunPeer({"sox", "-n", "-r", "8000", "-c", "1", Media(name), "synth", "0.1", "sine", "440"});
        ASSERT_EQ(sox.exit_code, 0) << sox.output;
    }
    // This test's settings (sounds on by default), whatever an earlier test of the run left.
    reader::LoadMultimediaSettings();
    ASSERT_TRUE(reader::PreferenceDialogs().Offers(reader::kMultimediaMailShown));
    ASSERT_TRUE(reader::PreferenceDialogs().Offers(reader::kMultimediaLineDrawn));
    const std::string text = "On drawing VkMW11\r\nOn showing VkMW22\r\n";
    (void)reader::PreferenceDialogs().Run(reader::kMultimediaMailShown, {0, {text}});
    ASSERT_EQ(m_player.played.size(), 1u);
    EXPECT_NE(m_player.played[0].find("00000002.wav"), std::string::npos) << m_player.played[0];
    // A sound was played in this display: drawing a line plays no other.
    (void)reader::PreferenceDialogs().Run(reader::kMultimediaLineDrawn, {0, {"On drawing VkMW11"}});
    EXPECT_EQ(m_player.played.size(), 1u);
    // The next showing starts a new display; its drawn line of option 1 plays, the one of option 2 does not.
    (void)reader::PreferenceDialogs().Run(reader::kMultimediaMailShown, {0, {"Nothing to play"}});
    (void)reader::PreferenceDialogs().Run(reader::kMultimediaLineDrawn, {0, {"On showing VkMW22"}});
    EXPECT_EQ(m_player.played.size(), 1u);
    (void)reader::PreferenceDialogs().Run(reader::kMultimediaLineDrawn, {0, {"On drawing VkMW11"}});
    ASSERT_EQ(m_player.played.size(), 2u);
    EXPECT_NE(m_player.played[1].find("00000001.wav"), std::string::npos) << m_player.played[1];
}

TEST_F(PictureWindowTest, SetupSizesAtOnceCancelRestoresOkWrites)
{
    using D = reader::CMultimediaCfgDlg;
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    const std::string ini = testsupport::ReadFileText(m_dir / "vesk.ini");
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        D dialog;
        testsupport::ShootDialog(
            dialog, m_dir.Str(), std::string("multimedia_setup_") + l.name + ".png", D::kCancel,
            [](ui::Dialog& d) {
                EXPECT_EQ(d.GetCheck(D::kPlaySound), 1);
                EXPECT_EQ(d.GetCheck(D::kDisplayBmp), 1);
                EXPECT_EQ(d.GetCheck(D::kWarnAbsent), 0);
                EXPECT_EQ(d.GetCheck(D::kNormal + 3), 1);
                d.Click(D::kNormal + 1);
                EXPECT_EQ(reader::CurrentMultimedia().bmp_size, 1);
            },
            300, 180);
        // Cancel: the stored size is back and the profile untouched.
        EXPECT_EQ(reader::CurrentMultimedia().bmp_size, 3);
        EXPECT_EQ(testsupport::ReadFileText(m_dir / "vesk.ini"), ini);
    }
    testsupport::UseLanguage(core::kLangEnglish);

    D dialog;
    testsupport::ShootDialog(
        dialog, m_dir.Str(), "multimedia_setup_ok.png", D::kOk,
        [](ui::Dialog& d) {
            d.Click(D::kNormal);
            d.SetCheck(D::kPlaySound, 0);
            d.SetCheck(D::kWarnAbsent, 1);
        },
        300, 180);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Multimedia, "BmpSize", -1), 0);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Multimedia, "PlaySound", -1), 0);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Multimedia, "DisplayBmp", -1), 1);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Multimedia, "WarnAbsent", -1), 1);
    EXPECT_FALSE(reader::CurrentMultimedia().switches.play_sounds);
    EXPECT_TRUE(reader::CurrentMultimedia().switches.warn_absent);
}

TEST_F(PictureWindowTest, SelectionListsDescribedFilesAndGivesTheMarker)
{
    using D = reader::CMultimediaSelectDlg;
    ASSERT_TRUE(testsupport::RequirePeer("ppmtobmp"));
    MakeBitmap("0000011b.bmp");
    MakeBitmap("00000200.BMP");  // no element line: not listed
    testsupport::WriteFileText(Media("0000000a.wav"), "RIFF");
    testsupport::WriteFileText(Media("VMMP0001.inf"),
                               "; pictures\n/ more\nabc\n0000011B.BMP, 4711, Stripes of grey, 280, 140\n");
    // Three parts only: the sound is not listed.
    testsupport::WriteFileText(Media("sounds.inf"), "0000000A.WAV, 12, Beep\n");

    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        D dialog(false);
        testsupport::ShootDialog(
            dialog, m_dir.Str(), std::string("multimedia_selection_") + l.name + ".png", D::kCancel,
            [](ui::Dialog& d) {
                ui::ListBox list(d, D::kList);
                ASSERT_EQ(list.Count(), 1);
                EXPECT_EQ(list.Text(0), "0000011b.bmp\t4711\tStripes of grey");
                list.SetCurSel(0);
            },
            400, 250);
        EXPECT_EQ(reader::MultimediaSelection(), "");
    }
    testsupport::UseLanguage(core::kLangEnglish);

    // Insert without a selection says so and stays; the sounds list is empty.
    ui::testing::ClearBoxLog();
    D empty(false);
    testsupport::ShootDialog(
        empty, m_dir.Str(), "multimedia_selection_sounds.png", D::kCancel,
        [](ui::Dialog& d) {
            d.Click(D::kWavFiles);
            EXPECT_EQ(ui::ListBox(d, D::kList).Count(), 0);
            ui::testing::QueueBoxAnswer(1);
            d.Click(D::kInsert);
            EXPECT_TRUE(d.IsWindowVisible());
        },
        400, 250);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(ui::testing::BoxLog()[0].text, "Please select a multimedia element.");

    D insert(false);
    testsupport::ShootDialog(
        insert, m_dir.Str(), "multimedia_selection_insert.png", D::kInsert,
        [](ui::Dialog& d) {
            ui::ListBox(d, D::kList).SetCurSel(0);
            d.Click(D::kOnDoubleClick);
        },
        400, 250);
    EXPECT_EQ(reader::MultimediaSelection(), "VkMB40000011b");

    // From the reader's menu: browsing only.
    D browse(true);
    testsupport::ShootDialog(
        browse, m_dir.Str(), "multimedia_selection_browse.png", D::kCancel,
        [](ui::Dialog& d) {
            EXPECT_FALSE(d.IsEnabled(D::kInsert));
            EXPECT_FALSE(d.IsEnabled(D::kOnDoubleClick));
            EXPECT_TRUE(d.IsEnabled(D::kTest));
        },
        400, 250);
}

}  // namespace
