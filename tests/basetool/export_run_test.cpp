// The export of areas: text files equal to what python writes from the layout, ZVMF archives read field by field
// by python, appending and overwriting, the names of the files, and the ways an export must leave its areas.
#include "basetool/export_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/check_protocol.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "basetool/zvmf_file.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/path_names.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;
namespace fs = std::filesystem;
namespace pw = platform::win;
namespace ui = platform::ui;

std::string Oem(const char* utf8)
{
    return pw::FromUtf8(utf8, pw::CodePage::Cp866);
}

struct Mail
{
    const char* subject;
    const char* from;
    const char* to;
    const char* text;  // UTF-8, stored in CP866
};

// RU.TEST (record 2): a Cyrillic mail with kludges, a SEEN-BY line, LF and CR LF breaks and a last line without a
// break; a plain one; an empty one. R50.SYSOP (record 3): two plain mails.
void WriteTestBase()
{
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    const std::vector<std::pair<std::string, std::vector<Mail>>> areas = {
        {"RU.TEST",
         {{"Вопрос о настройке", "Иван Петров", "Всем",
           "\x01MSGID: 2:5020/1234.5 12345678\rПривет всем!\r\nВторая строка\nТретья\r\rSEEN-BY: 5020/1\r\x01PATH: "
           "5020/1\rПоследняя без перевода"},
          {"Re: ответ", "Сергей", "Иван Петров", "Коротко.\r--- Vesk\r"},
          {"", "Nobody", "All", ""}}},
        {"R50.SYSOP", {{"One", "A", "B", "first\r"}, {"Two", "C", "D", "second\r"}}},
    };
    std::uint16_t node = 1;
    for (const auto& [tag, mails] : areas) {
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(tag, index, true, nullptr), core::AREADB_OK);
        for (const Mail& m : mails) {
            core::MailHeader h;
            h.subject.Set(Oem(m.subject));
            h.from.Set(Oem(m.from));
            h.to.Set(Oem(m.to));
            h.date.Set(core::FormatFidoDate(1700000000 + node * 60));
            h.origin = {2, 5020, node++, 5};
            h.destination = {2, 5020, 0, 0};
            h.status = 0x0008;
            h.attributes = 0x0101;
            ASSERT_EQ(core::DbAddMail(index, h, Oem(m.text)), core::AREADB_OK);
        }
    }
    ASSERT_EQ(core::DbUpdateAllReadInfo(), core::AREADB_OK);
    core::DbCloseAreas();
}

// The text file as python writes it from the layout: header, each mail by the header file's order (numbered by
// its header), footer.
constexpr const char* kTextScript = R"(import sys, struct, re
hdr, mes, tag, date, page, kl, out = sys.argv[1:8]
H = open(hdr, 'rb').read(); M = open(mes, 'rb').read()
own = lambda s: s.encode(page)
base = lambda b: b if page == 'cp866' else b.decode('cp866').encode('cp1251')
def fixed(b, at, n):
    f = b[at:at + n + 1]; z = f.find(b'\0')
    return b'' if z < 0 else bytes(c if c >= 32 else 33 for c in f[:z])
o = bytearray()
L = lambda b: o.extend(b + b'\r\n')
L(b'*' * 56); L(own('   База писем области ' + tag)); L(b'*' * 56); L(b''); L(b'')
for i in range(len(H) // 238):
    off, ln = struct.unpack_from('<ii', H, i * 238 + 180)
    c = M[off + 40:off + 278]; t = M[off + 278:off + 278 + ln].split(b'\0')[0]
    addr = lambda at: ('%d:%d/%d.%d' % struct.unpack_from('<4H', c, at)).encode()
    L(b'=' * 66)
    L(own('         Письмо № ') + str(struct.unpack_from('<i', H, i * 238 + 188)[0] + 1).encode() + own('     от ') + base(fixed(c, 72, 19)))
    L(own('От  : ') + base(fixed(c, 128, 35)) + b'  ' + addr(198))
    L(own('Кому: ') + base(fixed(c, 92, 35)) + b'  ' + addr(206))
    L(own('Тема: ') + base(fixed(c, 0, 71)))
    L(b'-' * 66)
    lines = re.split(rb'\r\n|\r|\n', t)
    if lines[-1] == b'': lines.pop()
    for line in lines:
        if kl == '1' or not (line.startswith(b'\x01') or line.startswith(b'SEEN-BY:')): L(base(line))
    L(b''); L(b'')
L(b'*' * 56); L(own('   Файл сгенерирован программой ') + own(' от ') + date.encode()); L(b'*' * 56)
open(out, 'wb').write(o)
)";

// The archive's records read field by field against the area's headers and texts (each header's record, in the
// header file's order), repeated the given number of times; prints "same" and the count, or the first difference.
constexpr const char* kZvmfScript = R"(import sys, struct, zipfile
zvmf, hdr, mes, times = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
V = zipfile.ZipFile(zvmf).read('base.vmf')
got = []; at = 0
while at < len(V):
    h = V[at:at + 227]
    ps = lambda o, cap: h[o + 1:o + 1 + min(h[o], cap)]
    status, msgid, recv, ln = struct.unpack_from('<iiii', h, 193)
    got.append((struct.unpack_from('<i', h, 0)[0], ps(4, 20), ps(25, 72), ps(98, 20), ps(119, 36), ps(156, 36),
                status, msgid, recv, struct.unpack_from('<H', h, 209)[0], struct.unpack_from('<4H', h, 211),
                struct.unpack_from('<4H', h, 219), V[at + 227:at + 227 + ln]))
    at += 227 + ln
H = open(hdr, 'rb').read(); M = open(mes, 'rb').read()
def fixed(b, at, n):
    f = b[at:at + n + 1]; z = f.find(b'\0')
    return b'' if z < 0 else bytes(c if c >= 32 else 33 for c in f[:z])
want = []
for i in range(len(H) // 238):
    off, ln = struct.unpack_from('<ii', H, i * 238 + 180)
    p = M[off:off + 278]; c = p[40:]
    status, msgid, recv = struct.unpack_from('<iii', c, 168)
    want.append((struct.unpack_from('<i', p, 16)[0], fixed(p, 20, 19), fixed(c, 0, 71), fixed(c, 72, 19),
                 fixed(c, 92, 35), fixed(c, 128, 35), status, msgid, recv, struct.unpack_from('<H', c, 194)[0],
                 struct.unpack_from('<4H', c, 198), struct.unpack_from('<4H', c, 206), M[off + 278:off + 278 + ln]))
want = want * times
if got == want: print('same', len(got))
else: print('differ', len(got), len(want), next((g, w) for g, w in zip(got + [None] * 9, want + [None] * 9) if g != w))
)";

class ExportRunTest : public tooltest::GuardedToolTest
{
protected:
    void SetUp() override
    {
        GuardedToolTest::SetUp();
        WriteTestBase();
        ASSERT_EQ(m_wwd.LoadFromFile(BasePath("areas.wwd")), 0);
        fs::create_directories(m_out);
    }
    std::string Folder() const { return m_out + "/"; }
    ExportEnd Run(const ExportOptions& options, std::vector<bool> selected = {false, false, true, true})
    {
        bool stop = false;
        return RunExport(m_wwd, m_guard, m_protocol, options, Folder(), selected, stop, m_today, {});
    }
    std::string Python(const std::vector<std::string>& args)
    {
        EXPECT_TRUE(testsupport::RequirePeer("python3"));
        std::vector<std::string> argv = {"python3", "-c"};
        argv.insert(argv.end(), args.begin(), args.end());
        const testsupport::RunResult r = testsupport::RunPeer(argv);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return r.output;
    }
    std::vector<std::uint8_t> AreaBytes(int record)
    {
        m_wwd.SelectRecord(record);
        std::vector<std::uint8_t> b = testsupport::ReadFileBytes(m_wwd.GetHdrFileName());
        const std::vector<std::uint8_t> t = testsupport::ReadFileBytes(m_wwd.GetMesFileName());
        b.insert(b.end(), t.begin(), t.end());
        return b;
    }
    bool HasLine(const std::string& text) const
    {
        for (const std::string& line : m_protocol.Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TWWD m_wwd{m_guard};
    CheckProtocol m_protocol{[] { return std::string("12:00:00"); }};
    double m_today = EncodeDateTime(2026, 12, 7, 0, 0, 0);
    std::string m_out = m_dir / "export";
};

TEST_F(ExportRunTest, TextFilesInBothCodePagesWithAndWithoutKludgesAreWhatTheLayoutGives)
{
    for (const ExportCodePage page : {ExportCodePage::Windows, ExportCodePage::Dos}) {
        for (const bool kludges : {false, true}) {
            SCOPED_TRACE(std::string(page == ExportCodePage::Dos ? "dos" : "win") + (kludges ? " kludges" : ""));
            ExportOptions o;
            o.format = ExportFormat::Text;
            o.code_page = page;
            o.kludges = kludges;
            o.names = ExportNames::TagAndDate;
            ASSERT_EQ(Run(o), ExportEnd::Done);
            for (const int record : {2, 3}) {
                m_wwd.SelectRecord(record);
                const std::string tag = m_wwd.GetEchoTag();
                const std::string file = Folder() + tag + ToolText(" на ") + "07.12.2026.txt";
                ASSERT_TRUE(fs::exists(pw::SystemPath(file))) << file;
                const std::string expected = m_dir / "expected.txt";
                Python({kTextScript, m_wwd.GetHdrFileName(), m_wwd.GetMesFileName(), tag, "07.12.2026",
                        page == ExportCodePage::Dos ? "cp866" : "cp1251", kludges ? "1" : "0", expected});
                EXPECT_EQ(testsupport::ReadFileBytes(pw::SystemPath(file)), testsupport::ReadFileBytes(expected))
                    << tag;
            }
        }
    }
    // The last run, in the DOS page with kludges: the kludge line and the SEEN-BY line, and the last line without
    // a break.
    const std::string dos =
        testsupport::ReadFileText(pw::SystemPath(Folder() + "RU.TEST" + ToolText(" на ") + "07.12.2026.txt"));
    EXPECT_NE(dos.find("\x01MSGID: 2:5020/1234.5 12345678\r\n"), std::string::npos);
    EXPECT_NE(dos.find("SEEN-BY: 5020/1\r\n"), std::string::npos);
    EXPECT_NE(dos.find(Oem("Последняя без перевода") + "\r\n\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(HasLine(ToolText("Базы писем успешно экспортированы")));
    // Nothing but the files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out), fs::directory_iterator()), 2);
}

TEST_F(ExportRunTest, ArchivesHoldTheRecordsAndAppendOldThenNewOrOverwriteOrAsk)
{
    ExportOptions o;  // ZVMF, "<Область>", append
    ASSERT_EQ(Run(o), ExportEnd::Done);
    m_wwd.SelectRecord(2);
    const std::string zip = Folder() + "RU.TEST.ZVMF";
    const std::string hdr = m_wwd.GetHdrFileName(), mes = m_wwd.GetMesFileName();
    EXPECT_EQ(Python({kZvmfScript, zip, hdr, mes, "1"}), "same 3\n");
    EXPECT_TRUE(HasLine(ToolText("Область RU.TEST экспортирована в файл ") + zip));

    // A description the archive got meanwhile stays through an append.
    WriteZvmf(zip, {{}, std::string("about\r\n"), true});
    ASSERT_EQ(Run(o), ExportEnd::Done);
    EXPECT_EQ(Python({kZvmfScript, zip, hdr, mes, "2"}), "same 6\n");
    EXPECT_EQ(ReadZvmfDescription(zip), "about\r\n");
    EXPECT_TRUE(HasLine(ToolText("Файл с именем ") + zip +
                        ToolText(" существует. Новые сообщения будут добавлены в конец существующего файла")));

    // Asked: No overwrites (the description goes with the old archive), Yes appends.
    o.if_exists = ExportIfExists::Ask;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ASSERT_EQ(Run(o), ExportEnd::Done);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ExportAppendAsk", "ExportAppendAsk"}));
    EXPECT_EQ(Python({kZvmfScript, zip, hdr, mes, "1"}), "same 3\n");
    EXPECT_EQ(ReadZvmfDescription(zip), "");
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ASSERT_EQ(Run(o), ExportEnd::Done);
    EXPECT_EQ(Python({kZvmfScript, zip, hdr, mes, "2"}), "same 6\n");
    m_wwd.SelectRecord(3);
    EXPECT_EQ(Python({kZvmfScript, Folder() + "R50.SYSOP.ZVMF", m_wwd.GetHdrFileName(), m_wwd.GetMesFileName(), "1"}),
              "same 2\n");

    o.if_exists = ExportIfExists::Overwrite;
    ASSERT_EQ(Run(o), ExportEnd::Done);
    m_wwd.SelectRecord(2);
    EXPECT_EQ(Python({kZvmfScript, zip, hdr, mes, "1"}), "same 3\n");

    // An archive that does not read is not appended to: the run ends with the library's text, the file stays as it
    // was and no area is emptied.
    const std::vector<std::uint8_t> garbage(400, 'x');
    testsupport::WriteFileBytes(zip, garbage);
    const std::vector<std::uint8_t> area = AreaBytes(2);
    o.if_exists = ExportIfExists::Append;
    o.emptying = ExportEmptying::Always;
    EXPECT_EQ(Run(o), ExportEnd::Failed);
    EXPECT_EQ(m_protocol.Lines().back(), ToolText("Ошибка!!! ") + "Invalid file - not a PKZip file");
    EXPECT_EQ(testsupport::ReadFileBytes(zip), garbage);
    EXPECT_EQ(AreaBytes(2), area);
}

// A base the station sorted and whose mail it replaced: the headers' order differs from the text file's, and a
// dead copy lies in the text file. The export follows the headers and leaves the dead copy out.
TEST_F(ExportRunTest, RecordsAreTakenAtTheirHeadersOffsetsInTheHeaderFilesOrder)
{
    m_wwd.SelectRecord(2);
    const std::string hdr = m_wwd.GetHdrFileName(), mes = m_wwd.GetMesFileName();
    Python({"import sys\nH = bytearray(open(sys.argv[1], 'rb').read()); M = open(sys.argv[2], 'rb').read()\n"
            "H[0:238], H[476:714] = H[476:714], H[0:238]\n"
            "for i in range(3): H[i * 238 + 188:i * 238 + 192] = i.to_bytes(4, 'little')\n"
            "open(sys.argv[1], 'wb').write(H)\n"
            "open(sys.argv[2], 'ab').write(M[0:278] + b'DEAD COPY\\0')\n",
            hdr, mes});
    ExportOptions o;
    ASSERT_EQ(Run(o, {false, false, true}), ExportEnd::Done);
    EXPECT_EQ(Python({kZvmfScript, Folder() + "RU.TEST.ZVMF", hdr, mes, "1"}), "same 3\n");
    const std::string records = m_dir / "records";
    ASSERT_TRUE(ExtractZvmfMember(Folder() + "RU.TEST.ZVMF", kZvmfRecordsMember, records));
    EXPECT_EQ(testsupport::ReadFileText(records).find("DEAD COPY"), std::string::npos);

    // The text file likewise, its mails numbered by their headers.
    o.format = ExportFormat::Text;
    ASSERT_EQ(Run(o, {false, false, true}), ExportEnd::Done);
    const std::string expected = m_dir / "expected.txt";
    Python({kTextScript, hdr, mes, "RU.TEST", "07.12.2026", "cp1251", "0", expected});
    const std::string text = testsupport::ReadFileText(Folder() + "RU.TEST.txt");
    EXPECT_EQ(text, testsupport::ReadFileText(expected));
    EXPECT_EQ(text.find("DEAD COPY"), std::string::npos);
    EXPECT_LT(text.find(ToolText("Письмо № 1 ")), text.find(ToolText("Письмо № 2 ")));
    EXPECT_LT(text.find(ToolText("Письмо № 1 ")), text.find("Nobody"));
    EXPECT_GT(text.find(ToolText("Письмо № 3 ")), text.find("Nobody"));
}

TEST_F(ExportRunTest, AreasAreEmptiedOnlyAfterEveryFileWasWritten)
{
    const std::vector<std::uint8_t> test_area = AreaBytes(2), sysop_area = AreaBytes(3);
    ExportOptions o;
    o.emptying = ExportEmptying::Always;

    // A full disk while the second area's archive is written: no area is emptied, the first archive stays.
    int refused = 0;
    pw::SetFileWriteHook([&](const std::string& path) {
        const bool full = path.rfind(m_out, 0) == 0 && fs::exists(m_out + "/RU.TEST.ZVMF");
        refused += full;
        return full ? ENOSPC : 0;
    });
    EXPECT_EQ(Run(o), ExportEnd::Failed);
    pw::SetFileWriteHook({});
    EXPECT_GT(refused, 0);
    EXPECT_EQ(AreaBytes(2), test_area);
    EXPECT_EQ(AreaBytes(3), sysop_area);
    EXPECT_FALSE(fs::exists(m_out + "/R50.SYSOP.ZVMF"));
    EXPECT_EQ(m_protocol.Lines().back().rfind(ToolText("Ошибка!!! "), 0), 0u) << m_protocol.Lines().back();

    // A damaged header and a missing header file end the run with their lines; nothing is emptied.
    m_wwd.SelectRecord(3);
    const std::string sysop_hdr = m_wwd.GetHdrFileName();
    testsupport::WriteFileBytes(sysop_hdr, std::vector<std::uint8_t>(sysop_area.begin(), sysop_area.begin() + 300));
    EXPECT_EQ(Run(o), ExportEnd::Failed);
    EXPECT_EQ(m_protocol.Lines().back(), ToolText("Ошибка!!! Файл ") + sysop_hdr + ToolText(" поврежден"));
    ExportOptions text = o;
    text.format = ExportFormat::Text;
    EXPECT_EQ(Run(text), ExportEnd::Failed);
    EXPECT_EQ(m_protocol.Lines().back(), ToolText("Ошибка!!! Файл ") + sysop_hdr + ToolText(" поврежден"));
    EXPECT_FALSE(fs::exists(m_out + "/R50.SYSOP.txt"));
    fs::remove(sysop_hdr);
    EXPECT_EQ(Run(o), ExportEnd::Failed);
    EXPECT_EQ(m_protocol.Lines().back(), ToolText("Ошибка!!! Файл ") + sysop_hdr + ToolText(" не найден"));
    EXPECT_EQ(AreaBytes(2), test_area);

    // Whole again: asked, the first area is kept and the second emptied.
    testsupport::WriteFileBytes(sysop_hdr, std::vector<std::uint8_t>(sysop_area.begin(), sysop_area.begin() + 476));
    o.emptying = ExportEmptying::Ask;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    ASSERT_EQ(Run(o), ExportEnd::Done);
    EXPECT_EQ(AreaBytes(2), test_area);
    EXPECT_TRUE(AreaBytes(3).empty());
    m_wwd.SelectRecord(3);
    EXPECT_TRUE(fs::exists(m_wwd.GetHdrFileName()));
    EXPECT_TRUE(HasLine(ToolText("Удаление базы писем области R50.SYSOP")));
}

TEST_F(ExportRunTest, AStopIsAskedAboutBeforeTheNextArea)
{
    bool stop = true;
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    ExportOptions o;
    o.emptying = ExportEmptying::Always;
    EXPECT_EQ(RunExport(m_wwd, m_guard, m_protocol, o, Folder(), {false, false, true, true}, stop, m_today, {}),
              ExportEnd::Stopped);
    EXPECT_FALSE(stop);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ExportStop"});
    EXPECT_TRUE(fs::is_empty(m_out));
    // No: the run goes on.
    stop = true;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    o.emptying = ExportEmptying::Keep;
    EXPECT_EQ(RunExport(m_wwd, m_guard, m_protocol, o, Folder(), {false, false, true, true}, stop, m_today, {}),
              ExportEnd::Done);
    EXPECT_TRUE(fs::exists(m_out + "/R50.SYSOP.ZVMF"));
}

TEST(ExportFileNameTest, TagsBecomeNamesInsideTheFolder)
{
    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    const double day = EncodeDateTime(2026, 12, 7, 0, 0, 0);
    const std::string na = ToolText(" на ");
    const std::string long_tag(300, 'A');
    const std::string cyrillic_tag = ToolText(std::string(150, 'x') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    struct Case
    {
        std::string tag;
        ExportFormat format;
        ExportNames names;
        std::string leaf;  // empty: refused
    };
    const Case cases[] = {
        {"RU.TEST", ExportFormat::Zvmf, ExportNames::TagAndDate, "RU.TEST_" + ToolText("на") + "_07.12.2026.ZVMF"},
        {"RU.TEST", ExportFormat::Text, ExportNames::TagAndDate, "RU.TEST" + na + "07.12.2026.txt"},
        {"RU.TEST", ExportFormat::Zvmf, ExportNames::Tag, "RU.TEST.ZVMF"},
        {"../../etc/x", ExportFormat::Text, ExportNames::Tag, ".._.._etc_x.txt"},
        {"A\\B", ExportFormat::Zvmf, ExportNames::Tag, "A_B.ZVMF"},
        {"X:Y Z", ExportFormat::Zvmf, ExportNames::Tag, "X_Y_Z.ZVMF"},
        {"X:Y Z", ExportFormat::Text, ExportNames::Tag, "X:Y Z.txt"},
        {"TAB\tNL\n", ExportFormat::Text, ExportNames::Tag, "TAB_NL_.txt"},
        {"..", ExportFormat::Text, ExportNames::Tag, ""},
        {".", ExportFormat::Zvmf, ExportNames::Tag, ""},
        {"", ExportFormat::Zvmf, ExportNames::Tag, ""},
        {long_tag, ExportFormat::Zvmf, ExportNames::Tag, std::string(195, 'A') + ".ZVMF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string name = ExportFileName("/export/", c.tag, c.format, c.names, day);
        EXPECT_EQ(name, c.leaf.empty() ? std::string() : "/export/" + c.leaf);
    }
    // On the disk a Cyrillic letter takes two bytes: the name is cut by its system form.
    const std::string cut = ExportFileName("/export/", cyrillic_tag, ExportFormat::Text, ExportNames::Tag, day);
    EXPECT_LE(pw::ToSystemText(pw::PathLeaf(cut)).size(), 200u);
    EXPECT_GE(pw::ToSystemText(pw::PathLeaf(cut)).size(), 199u);
    pw::SetCodePages(pw::DefaultCodePages());
}

}  // namespace
