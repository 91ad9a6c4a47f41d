#include "core/setup/quick_setup_dlg.h"
#include "core/setup/quick_setup_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/lang/ui_language.h"
#include "core/lines/modem_settings.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "tests/core/setup/setup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using Dlg = core::CQuickSetupDlg;

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::string s;
    for (std::size_t i = at; i < at + 100 && b[i] != 0; ++i)
        s += static_cast<char>(b[i]);
    return s;
}

TEST(CompletePointAddress, Cases)
{
    struct Case
    {
        const char* boss;
        const char* field;
        const char* want;
    };
    const Case cases[] = {
        {"2:5020/1", "42", "2:5020/1.42"},                   // a bare number goes under the boss
        {"2:5020/1", "2:5020/7.42", "2:5020/7.42"},          // a '.' means it is complete already
        {"2:5020/1234", "12345678", "2:5020/1234.1234567"},  // the result is cut to 19 characters
        {"2:5020/1", "", ""},                                // nothing typed, nothing made up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(core::CompletePointAddress(c.boss, c.field), c.want);
    }
}

TEST(QuickSetupLanguage, CountryCodeChoosesLanguageAndComboItem)
{
    struct Case
    {
        int country;
        int language;
        int item;
    };
    const Case cases[] = {{7, core::kLangRussian, 0},
                          {49, core::kLangGerman, 2},
                          {1, core::kLangEnglish, 1},
                          {44, core::kLangEnglish, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(core::LanguageForCountry(c.country), c.language);
        EXPECT_EQ(core::LanguageComboItem(c.language), c.item);
        EXPECT_EQ(core::LanguageOfComboItem(c.item), c.language);
    }
}

TEST(QuickSetupRules, FirstBossLineHasTheBossRecordFields)
{
    core::FirstBoss b{"Boss Station", " 2:5020/1 ", "+7-495-1234567", "Ivan Petrov", " 2:5020/1.42 ", "pw", "PKZIP"};
    EXPECT_EQ(core::FirstBossValue(b),
              "Boss Station;2:5020/1;+7-495-1234567;Ivan Petrov;2:5020/1.42;pw;PKZIP;echolist.txt;allfiles.zip;"
              "allfiles.fls;newfiles.zip;newfiles.fls;AreaFix;pw;0;FileFix;pw;0;pw;*;0;0;0;0");
    b.password.clear();
    EXPECT_EQ(core::FirstBossValue(b),
              "Boss Station;2:5020/1;+7-495-1234567;Ivan Petrov;2:5020/1.42;;PKZIP;echolist.txt;allfiles.zip;"
              "allfiles.fls;newfiles.zip;newfiles.fls;AreaFix;;0;FileFix;;0;;*;0;0;0;0");
}

TEST(QuickSetupRules, ModemRecordHasPortSpeedAndCommandsInPlace)
{
    const auto record = core::EncodeModemSettings(core::QuickSetupModem(2, "ATZ", "ATDT"));
    const std::vector<std::uint8_t> b(record.begin(), record.end());
    ASSERT_EQ(b.size(), 968u);
    EXPECT_EQ(TextAt(b, 0), "*Default Modem*");
    EXPECT_EQ(TextAt(b, 100), "ATS0=2");
    EXPECT_EQ(TextAt(b, 200), "ATDT");
    EXPECT_EQ(TextAt(b, 300), "ATZ");
    // Every other byte is zero but the port, RTS/CTS, the speed, 8 data bits, no parity and one stop bit.
    const std::map<std::size_t, std::uint32_t> ints = {{600, 3}, {604, 1}, {612, 57600}, {616, 1}, {624, 1}, {636, 1}};
    for (std::size_t at = 600; at < 668; at += 4) {
        SCOPED_TRACE(at);
        EXPECT_EQ(U32At(b, at), ints.count(at) ? ints.at(at) : 0u);
    }
    for (std::size_t at = 400; at < 600; ++at)
        ASSERT_EQ(b[at], 0) << at;
    for (std::size_t at = 668; at < 968; ++at)
        ASSERT_EQ(b[at], 0) << at;
}

class QuickSetupTest : public setuptest::SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
    }

    static void FillAll(ui::Dialog& d)
    {
        d.SetText(Dlg::kFirstName, "Ivan");
        d.SetText(Dlg::kSecondName, "Petrov");
        d.SetText(Dlg::kSystemName, "Home Point");
        d.SetText(Dlg::kLocation, "Moscow");
        d.SetText(Dlg::kTelephone, "-Unpublished-");
        d.SetText(Dlg::kBossSystemName, "Boss Station");
        d.SetText(Dlg::kBossSysop, "Pavel Sidorov");
        d.SetText(Dlg::kBossAddress, "2:5020/1");
        d.SetText(Dlg::kBossPhone, "7-495-1234567");
        d.SetText(Dlg::kPoint, "2:5020/1.42");
        d.SetText(Dlg::kPassword, "secret");
    }

    void CheckValidationOrder(int language_item, bool russian);
};

TEST_F(QuickSetupTest, OkWritesFoldersPersonalKeysBossAndModem)
{
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ComboBox(d, Dlg::kLanguage).CurSel(), 1);  // English on an English desktop
        EXPECT_EQ(ui::ComboBox(d, Dlg::kComPort).CurSel(), 1);   // COM2
        EXPECT_EQ(d.Text(Dlg::kInitString), "ATZ");
        EXPECT_EQ(d.Text(Dlg::kDialCommand), "ATDP");
        FillAll(d);
        d.SetText(Dlg::kFirstName, "  Ivan  ");
        d.SelectItem(Dlg::kComPort, 2);
        d.SelectItem(Dlg::kPacker, 1);
        d.Click(ui::kIdOk);
    });
    Dlg dialog(m_dir.Str());
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_TRUE(BoxTexts().empty());

    EXPECT_EQ(Key(core::ProfileSection::Common, "Language"), "English");
    EXPECT_EQ(Key(core::ProfileSection::Common, "BasePath"), m_dir.Str());
    const std::pair<const char*, const char*> folders[] = {{"UtilPath", "Util"},         {"OutboundPath", "Outbound"},
                                                           {"NodelistPath", "Nodelist"}, {"MsgBasePath", "Msgbase"},
                                                           {"InboundPath", "Inbound"},   {"MultimedPath", "Multimed"},
                                                           {"TicbasicPath", "Ticbasic"}};
    for (const auto& [key, name] : folders) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Key(core::ProfileSection::Common, key), m_dir / name);
        EXPECT_TRUE(platform::win::IsDirectory(m_dir / name));
    }
    EXPECT_EQ(Key(core::ProfileSection::Common, "FirstName"), "Ivan");
    EXPECT_EQ(Key(core::ProfileSection::Common, "SecondName"), "Petrov");
    EXPECT_EQ(Key(core::ProfileSection::Common, "SystemName"), "Home Point");
    EXPECT_EQ(Key(core::ProfileSection::Common, "Location"), "Moscow");
    EXPECT_EQ(Key(core::ProfileSection::Common, "Telephone"), "-Unpublished-");
    EXPECT_EQ(Key(core::ProfileSection::Bosses, "Boss0"),
              "Boss Station;2:5020/1;7-495-1234567;Pavel Sidorov;2:5020/1.42;secret;RAR;echolist.txt;allfiles.zip;"
              "allfiles.fls;newfiles.zip;newfiles.fls;AreaFix;secret;0;FileFix;secret;0;secret;*;0;0;0;0");
    // The run's boss list knows the new boss at once.
    std::string line;
    ASSERT_EQ(core::GetBossLine(0, line), 1);
    EXPECT_EQ(core::BossLineField(line, 1), "2:5020/1");

    const auto modem = testsupport::ReadFileBytes(m_dir / "modem.cfg");
    ASSERT_EQ(modem.size(), 968u);
    EXPECT_EQ(U32At(modem, 600), 3u);  // COM3
    EXPECT_EQ(U32At(modem, 612), 57600u);
    EXPECT_EQ(TextAt(modem, 200), "ATDP");
    EXPECT_EQ(TextAt(modem, 300), "ATZ");
}

// The required fields in the order OK checks them, with their names in both languages.
struct FieldName
{
    int control;
    const char* english;
    const char* russian;
};
const FieldName kOrder[] = {
    {Dlg::kFirstName, "First Name", "Ваше имя"},
    {Dlg::kSecondName, "Second Name", "Ваша фамилия"},
    {Dlg::kSystemName, "Your System Name", "Название Вашей станции"},
    {Dlg::kDialCommand, "Dial command", "Команда набора"},
    {Dlg::kBossSystemName, "Boss System Name", "Название станции Босса"},
    {Dlg::kBossSysop, "Boss Name", "Имя и фамилия босса"},
    {Dlg::kBossAddress, "Boss address", "Fido-адрес босса"},
    {Dlg::kBossPhone, "Boss Phone number", "Телефон босса"},
    {Dlg::kPoint, "Your pointnumber", "Ваш поинт-номер"},
};

void QuickSetupTest::CheckValidationOrder(int language_item, bool russian)
{
    const std::string fill = russian ? "Необходимо заполнить поле <%s>!" : "You need to fill the field <%s>!";
    const std::string semicolon =
        russian ? "Не используйте в этом поле символ ';'" : "Do not use character ';' in this field";
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        d.SelectItem(Dlg::kLanguage, language_item);
        d.SetText(Dlg::kDialCommand, "");
        const std::string values[] = {"Ivan", "Petrov", "Home", "ATDP", "Boss", "Pavel", "2:5020/1", "123", "42"};
        for (std::size_t i = 0; i < std::size(kOrder); ++i) {
            SCOPED_TRACE(kOrder[i].english);
            ui::testing::ClearBoxLog();
            d.Click(ui::kIdOk);
            std::string want = fill;
            want.replace(want.find("%s"), 2, russian ? kOrder[i].russian : kOrder[i].english);
            ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
            EXPECT_EQ(Utf8(ui::testing::BoxLog()[0].text), want);
            EXPECT_EQ(d.Focus(), kOrder[i].control);
            d.SetText(kOrder[i].control, "  ;  ");
            ui::testing::ClearBoxLog();
            d.Click(ui::kIdOk);
            // Leaving the boss address for the OK button checks it as an address first.
            const std::size_t boxes = kOrder[i].control == Dlg::kBossAddress ? 2 : 1;
            ASSERT_EQ(ui::testing::BoxLog().size(), boxes);
            EXPECT_EQ(Utf8(ui::testing::BoxLog().back().text), semicolon);
            d.SetText(kOrder[i].control, values[i]);
        }
        // The point field left holds only digits: completed under the boss.
        d.SendNotify(Dlg::kPoint, ui::Notify::KillFocus);
        EXPECT_EQ(d.Text(Dlg::kPoint), "2:5020/1.42");
        // The password may stay empty, but never holds a ';' or a TAB (the boss line's separators).
        for (const char* separated : {"a;b", "a\tb"}) {
            d.SetText(Dlg::kPassword, separated);
            ui::testing::ClearBoxLog();
            d.Click(ui::kIdOk);
            ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
            EXPECT_EQ(Utf8(ui::testing::BoxLog()[0].text), semicolon);
        }
        d.SetText(Dlg::kPassword, "");
        ui::testing::ClearBoxLog();
        d.Click(ui::kIdOk);
        EXPECT_TRUE(ui::testing::BoxLog().empty());
    });
    Dlg dialog(m_dir.Str());
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
}

TEST_F(QuickSetupTest, ValidationOrderAndTextsInEnglish)
{
    CheckValidationOrder(1, false);
    EXPECT_EQ(Key(core::ProfileSection::Common, "Language"), "English");
    EXPECT_EQ(Key(core::ProfileSection::Bosses, "Boss0"),
              "Boss;2:5020/1;123;Pavel;2:5020/1.42;;PKZIP;echolist.txt;allfiles.zip;allfiles.fls;newfiles.zip;"
              "newfiles.fls;AreaFix;;0;FileFix;;0;;*;0;0;0;0");
}

TEST_F(QuickSetupTest, ValidationOrderAndTextsInRussian)
{
    CheckValidationOrder(0, true);
    EXPECT_EQ(Key(core::ProfileSection::Common, "Language"), "Russian");
}

TEST_F(QuickSetupTest, BadAddressesKeepTheDialogOpen)
{
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        FillAll(d);
        d.SetText(Dlg::kBossAddress, "2:5020");
        d.SendNotify(Dlg::kBossAddress, ui::Notify::KillFocus);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"<2:5020> is not a correct FIDO address."});
        ui::testing::ClearBoxLog();
        d.Click(ui::kIdOk);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"<2:5020> is not a correct FIDO address."});
        d.SetText(Dlg::kBossAddress, "2:5020/1");
        d.SetText(Dlg::kPoint, "2:5020");
        ui::testing::ClearBoxLog();
        d.Click(ui::kIdOk);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"<2:5020> is not a correct FIDO address."});
        EXPECT_EQ(d.Focus(), Dlg::kPoint);
        d.Click(ui::kIdCancel);
    });
    Dlg dialog(m_dir.Str());
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_EQ(Key(core::ProfileSection::Bosses, "Boss0"), "<missing>");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "modem.cfg"));
}

TEST_F(QuickSetupTest, RussianLocaleOpensInRussianAndTheComboSwitchesBack)
{
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    ui::testing::ExpectDialog("IDD_QUICK_SETUP", [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ComboBox(d, Dlg::kLanguage).CurSel(), 0);
        EXPECT_EQ(core::UiLanguage(), core::kLangRussian);
        EXPECT_EQ(Utf8(d.Caption()), "Быстрая настройка");
        EXPECT_EQ(Utf8(d.Text(Dlg::kLanguageLabel)), "Язык:");
        EXPECT_EQ(Utf8(d.Text(ui::kIdHelp)), "Помощь");  // the last text of the block: the order holds
        d.SelectItem(Dlg::kLanguage, 2);
        EXPECT_EQ(core::UiLanguage(), core::kLangGerman);
        EXPECT_EQ(d.Caption(), "Schnelleinrichtung");
        EXPECT_EQ(d.Text(ui::kIdHelp), "Hilfe");
        d.SelectItem(Dlg::kLanguage, 1);
        EXPECT_EQ(core::UiLanguage(), core::kLangEnglish);
        EXPECT_EQ(d.Caption(), "Quick Setup");
        EXPECT_EQ(d.Text(Dlg::kLanguageLabel), "Language:");
        EXPECT_EQ(d.Text(ui::kIdHelp), "Help");
        d.Click(ui::kIdCancel);
    });
    Dlg dialog(m_dir.Str());
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
}

}  // namespace
