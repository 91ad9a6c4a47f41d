// Command files over a message base made by the test writer: every keyword and the state WRITEMAIL keeps, an
// unknown area storing nothing so that the next run stores each mail once, a sender that is not the station's
// own setting the file aside, file requests whose words would leave the outbound, and attached or imported files
// outside the allowed folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/lang/version_info.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "reader/mailops/template_import.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace fs = std::filesystem;

class StatusLines final : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override
    {
        const std::string prefix = "TOSSER_ADD_LISTBOX ";
        if (text.starts_with(prefix))
            lines.push_back(text.substr(prefix.size()));
        return 1;
    }
    bool Has(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

class TemplateImport : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        echo.aka = "2:5020/1.7";
        fixture::Area netmail = fixture::MakeArea("NETMAIL", "00000000");
        netmail.aka = "2:5020/1.7";
        fixture::WriteAreaList(Base(), {netmail, fixture::MakeArea("LOCALMAIL", "00000001"), echo});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CConfigList bosses;
        bosses.AddTail("Boss\t2:5020/1\t\t\t2:5020/1.7");
        core::SetBossList(bosses);
        core::ProfileWriteString(core::ProfileSection::Editor, "Tearline", "Vesk test", false);
        fs::create_directories(m_dir / "IMPORT");
        fs::create_directories(m_dir / "Outbound");
        core::LoadBasePaths(m_dir.Str());
        core::SetStatusReceiver(&m_status);
    }
    void TearDown() override
    {
        core::SetStatusReceiver(nullptr);
        core::SetBossList({});
        fixture::MsgBaseTest::TearDown();
    }
    std::string Command(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir / ("IMPORT/" + name);
        testsupport::WriteFileText(path, text);
        return path;
    }
    static std::vector<core::MailHeader> Mails(int area)
    {
        std::vector<core::MailHeader> all;
        EXPECT_TRUE(core::DbReadAllHeaders(area, all));
        return all;
    }
    static std::string TextOf(int area, const core::MailHeader& h)
    {
        std::string text;
        EXPECT_EQ(core::DbGetMailText(area, h, text), core::AREADB_OK);
        return text;
    }

    StatusLines m_status;
};

TEST_F(TemplateImport, EveryKeywordAndTheStateAfterWritemail)
{
    testsupport::WriteFileText(m_dir / "body.txt", "imported line 1\r\nimported line 2\r\n");
    Command("one.IMP", "area netmail\r\n"
                       "FROM  Robot  \r\n"
                       "FROMADR 2:5020/1.7\r\n"
                       "TO Ivan Petrov\r\n"
                       "TOADR 2:5030/2.3\r\n"
                       "SUBJECT Daily report\r\n"
                       "ORIGIN " +
                           std::string(80, 'o') +
                           "\r\n"
                           "unknown words are ignored\r\n"
                           "SENDDIRECT\r\n"
                           "PRIVATEMAIL\r\n"
                           "!PRIVATEMAIL\r\n"
                           "@BEGINTEXT\r\n"
                           "  Hello,\r\n"
                           "WRITEMAIL inside the text is text\r\n"
                           "@endtext\r\n"
                           "@IMPORTFILE " +
                           (m_dir / "body.txt") +
                           "\r\n"
                           "WRITEMAIL\r\n"
                           "WRITEMAIL\r\n"
                           "CLEARMSGTEXT\r\n"
                           "AREA ru.fido\r\n"
                           "SCANNED\r\n"
                           "WRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    EXPECT_FALSE(fs::exists(m_dir / "IMPORT/one.IMP"));  // done: deleted

    const auto netmails = Mails(0);
    ASSERT_EQ(netmails.size(), 2u);
    const core::MailHeader& first = netmails[0];
    EXPECT_EQ(first.from.Get(), "Robot");
    EXPECT_EQ(first.to.Get(), "Ivan Petrov");
    EXPECT_EQ(first.subject.Get(), "Daily report");
    EXPECT_EQ(first.origin, (core::MailHeader::Address{2, 5020, 1, 7}));
    EXPECT_EQ(first.destination, (core::MailHeader::Address{2, 5030, 2, 3}));
    EXPECT_EQ(first.attributes, 0x0003);  // NETMAIL is private; send direct for this mail only
    EXPECT_EQ(netmails[1].attributes, 0x0001);
    EXPECT_EQ(first.status, core::kMailToExport);
    EXPECT_NE(first.msgid_serial, netmails[1].msgid_serial);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%X", first.msgid_serial);
    EXPECT_EQ(TextOf(0, first), "\x01INTL 2:5030/2 2:5020/1\r\x01"
                                "FMPT 7\r\x01TOPT 3\r\x01MSGID: 2:5020/1.7 " +
                                    std::string(serial) + "\r\x01PID: " + core::GetVersionText(0) +
                                    "\r  Hello,\rWRITEMAIL inside the text is text\rimported line 1\rimported line 2\r"
                                    "--- Vesk test\r * Origin: " +
                                    std::string(70, 'o') + " (2:5020/1.7)\r");
    const auto echo = Mails(2);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].status, core::kMailExported);  // scanned: never goes to the boss
    EXPECT_EQ(echo[0].attributes, 0);
    EXPECT_EQ(echo[0].subject.Get(), "Daily report");  // the fields stay
    const std::string text = TextOf(2, echo[0]);
    EXPECT_EQ(text.find("Hello"), std::string::npos);  // the text was cleared
    EXPECT_EQ(text.find("INTL"), std::string::npos);
    EXPECT_TRUE(m_status.Has("Mail will be exported to BOSS"));
    EXPECT_TRUE(m_status.Has("Created mail to Ivan Petrov"));
}

TEST_F(TemplateImport, AnUnknownAreaStoresNothingAndTheNextRunStoresEachMailOnce)
{
    const std::string path =
        Command("two.IMP", "AREA RU.FIDO\r\nTO All\r\nWRITEMAIL\r\nAREA NEW.AREA\r\nWRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    EXPECT_TRUE(fs::exists(path));  // kept for a later run
    EXPECT_TRUE(Mails(2).empty());
    EXPECT_TRUE(m_status.Has("Cannot import mail: unknown area NEW.AREA"));
    fixture::Area added = fixture::MakeArea("NEW.AREA", "00000003");
    core::DbCloseAreas();
    fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
    echo.aka = "2:5020/1.7";
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo, added}));
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Mails(core::DbFindArea("RU.FIDO")).size(), 1u);
    EXPECT_EQ(Mails(core::DbFindArea("NEW.AREA")).size(), 1u);
}

TEST_F(TemplateImport, AForeignSenderSetsTheFileAside)
{
    const std::string path = Command("forged.IMP", "AREA NETMAIL\r\nFROMADR 2:5020/1.8\r\nWRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(m_dir / "IMPORT/forged.BAD"));
    EXPECT_TRUE(Mails(0).empty());
}

TEST_F(TemplateImport, RequestsStayInTheOutboundAndFilesOutsideTheAllowedFoldersAreMissing)
{
    struct Case
    {
        const char* word;
        const char* folder;  // empty: refused
    };
    const Case cases[] = {
        {"2:5020/1", "2_5020_1"},
        {"2:5020/1.7", "2_5020_1_7"},
        {"#7-095-123,45", "#7-095-123,45"},
        {"#x/../../etc", ""},
        {"#../up", ""},
        {"2:5020", ""},
        {"2:5020/1/../..", ""},
        {"#", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(reader::RequestFolderOf(c.word), c.folder);
    }
    testsupport::TempDir outside;  // not below the base folder
    testsupport::WriteFileText(outside / "secret.txt", "secret\n");
    fs::create_symlink(outside / "secret.txt", m_dir / "IMPORT/link.txt");
    testsupport::WriteFileText(m_dir / "IMPORT/report.zip", "zip");
    Command("three.IMP", "AREA NETMAIL\r\n"
                         "REQUESTFILE 2:5020/1 nodelist.zip\r\n"
                         "REQUESTFILE #x/../../outside evil\r\n"
                         "REQUESTFILE nonsense file\r\n"
                         "ATTACH " +
                             (outside / "secret.txt") +
                             "\r\n"
                             "@IMPORTFILE " +
                             (m_dir / "IMPORT/link.txt") +
                             "\r\n"
                             "WRITEMAIL\r\n"
                             "ATTACH " +
                             (m_dir / "IMPORT/report.zip") +
                             "\r\n"
                             "WRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "Outbound/2_5020_1/files.req"), "NODELIST.ZIP\n");
    EXPECT_FALSE(fs::exists(outside / "files.req"));
    EXPECT_TRUE(m_status.Has("Invalid Adress '#x/../../outside'"));
    EXPECT_TRUE(m_status.Has("Invalid Adress 'nonsense'"));
    EXPECT_TRUE(m_status.Has("Requesting nodelist.zip (2:5020/1.0)"));
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].subject.Get(), "ERROR: Cannot find source file");
    EXPECT_EQ(mails[0].attributes & 0x0010, 0);
    const std::string text = TextOf(0, mails[0]);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_NE(text.find("Cannot import file* " + (m_dir / "IMPORT/link.txt") + " *"), std::string::npos);
    EXPECT_EQ(mails[1].attributes & 0x0010, 0x0010);
    EXPECT_EQ(mails[1].subject.Get(), (m_dir / "IMPORT/report.zip").substr(0, 71));
    // A folder named in `ImportFolders` is allowed too.
    core::ProfileWriteString(core::ProfileSection::TextImport, "ImportFolders", "/nonexistent;" + outside.Str(), false);
    Command("four.IMP", "AREA NETMAIL\r\nATTACH " + (outside / "secret.txt") + "\r\nWRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "IMPORT");
    const auto more = Mails(0);
    ASSERT_EQ(more.size(), 3u);
    EXPECT_EQ(more[2].attributes & 0x0010, 0x0010);
}

}  // namespace
