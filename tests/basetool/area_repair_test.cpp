#include "basetool/area_repair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "basetool/base_guard.h"
#include "basetool/pair_replacement.h"
#include "basetool/tool_text.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_sort.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;
using basetool::BaseGuard;
using basetool::RepairOutcome;
using fixture::I32At;

constexpr const char* kTag = "RU.REPAIR";
constexpr std::size_t kHdr = 238, kPrefix = 278;

struct StoredMail
{
    std::string subject;
    std::uint32_t status = 0;
    std::string text;
};

class AreaRepairTest : public tooltest::GuardedToolTest
{
public:
    void TearDown() override
    {
        pw::SetFileRenameHook({});
        pw::SetFileSyncHook({});
        GuardedToolTest::TearDown();
    }

    // The area written by the station's own code: one mail per text, subjects "Subject <n>".
    void WriteArea(const std::vector<std::string>& texts)
    {
        ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(kTag, index, true, nullptr), core::AREADB_OK);
        for (std::size_t n = 0; n < texts.size(); ++n) {
            core::MailHeader h;
            h.subject.Set("Subject " + std::to_string(n));
            h.date.Set(core::FormatFidoDate(1700000000 + static_cast<std::int64_t>(n) * 60));
            h.from.Set("Ivan Petrov");
            h.to.Set("All");
            h.status = core::kMailToExport;
            ASSERT_EQ(core::DbAddMail(index, h, texts[n]), core::AREADB_OK);
        }
        core::AreaRecord record;
        ASSERT_EQ(core::DbGetAreaByIndex(index, record), core::AREADB_OK);
        m_name = record.base_name.Get();
        core::DbCloseAreas();
    }
    // What the station reads of the area, in header order.
    std::vector<StoredMail> CoreMails()
    {
        std::vector<StoredMail> mails;
        EXPECT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const int index = core::DbFindArea(kTag);
        std::vector<core::MailHeader> headers;
        EXPECT_TRUE(core::DbReadAllHeaders(index, headers));
        for (const core::MailHeader& h : headers) {
            StoredMail m{h.subject.Get(), h.status, {}};
            EXPECT_EQ(core::DbGetMailText(index, h, m.text), core::AREADB_OK);
            mails.push_back(m);
        }
        core::DbCloseAreas();
        return mails;
    }
    std::string Hdr() const { return BasePath(m_name + ".hdr"); }
    std::string Mes() const { return BasePath(m_name + ".mes"); }
    std::int32_t HeaderField(int n, std::size_t at) const { return I32At(Bytes(m_name + ".hdr"), n * kHdr + at); }
    void Poke(const std::string& path, std::int64_t at, std::vector<std::uint8_t> bytes) const
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(f.good());
    }
    void PokeI32(const std::string& path, std::int64_t at, std::int32_t v) const
    {
        const auto u = static_cast<std::uint32_t>(v);
        Poke(path, at,
             {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
              static_cast<std::uint8_t>(u >> 24)});
    }

    RepairOutcome Repair(basetool::RepairOptions options = {})
    {
        m_lines.clear();
        m_errors.clear();
        options.detailed = true;
        basetool::RepairProtocol protocol{[this](const std::string& t) { m_lines.push_back(t); },
                                          [this](const std::string& t) { m_errors.push_back(t); }};
        return basetool::RepairArea(m_guard, Base(), m_name, kTag, options, protocol, {});
    }
    bool ErrorSays(const std::string& utf8) const
    {
        const std::string wanted = basetool::ToolText(utf8);
        for (const std::string& e : m_errors)
            if (e.find(wanted) != std::string::npos)
                return true;
        return false;
    }

    // The invariants of an area's pair: headers in order 0..n-1, each pointing at a marker, its prefix's copy
    // of offset, length, index and size equal to the header's, the text ending in NUL, the records back to back.
    void ExpectConsistentPair() const
    {
        const std::vector<std::uint8_t> hdr = Bytes(m_name + ".hdr");
        const std::vector<std::uint8_t> mes = Bytes(m_name + ".mes");
        ASSERT_EQ(hdr.size() % kHdr, 0u);
        std::int64_t at = 0;
        for (std::size_t i = 0; i < hdr.size() / kHdr; ++i) {
            SCOPED_TRACE("header " + std::to_string(i));
            const std::size_t h = i * kHdr;
            const std::int32_t offset = I32At(hdr, h + 180), length = I32At(hdr, h + 184);
            EXPECT_EQ(I32At(hdr, h + 164), 238);
            EXPECT_EQ(I32At(hdr, h + 188), static_cast<std::int32_t>(i));
            ASSERT_EQ(offset, at);
            ASSERT_GE(length, 1);
            ASSERT_LE(static_cast<std::size_t>(offset) + kPrefix + static_cast<std::size_t>(length), mes.size());
            const std::size_t p = static_cast<std::size_t>(offset);
            EXPECT_TRUE(std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), mes.begin() + p));
            EXPECT_EQ(I32At(mes, p + 16), 1);
            EXPECT_EQ(fixture::TextAt(mes, p + 20, 20), std::string(kTag));
            for (const std::size_t field : {164u, 180u, 184u, 188u})
                EXPECT_EQ(I32At(mes, p + 40 + field), I32At(hdr, h + field)) << "field " << field;
            EXPECT_EQ(mes[p + kPrefix + static_cast<std::size_t>(length) - 1], 0);
            at = offset + static_cast<std::int64_t>(kPrefix) + length;
        }
        EXPECT_EQ(at, static_cast<std::int64_t>(mes.size()));
    }

    std::string m_name;
    std::vector<std::string> m_lines, m_errors;
};

std::vector<std::string> Texts(int count)
{
    std::vector<std::string> texts;
    for (int n = 0; n < count; ++n)
        texts.push_back("Mail " + std::to_string(n) + std::string(20 + 7 * n, 'a' + n));
    return texts;
}

std::vector<std::string> TextsOf(const std::vector<StoredMail>& mails)
{
    std::vector<std::string> texts;
    for (const StoredMail& m : mails)
        texts.push_back(m.text);
    return texts;
}

TEST_F(AreaRepairTest, ASortedAreaWithReplacedMailsKeepsEveryLiveMailAndTheOldFilesAsBackups)
{
    // An empty mail and one of 200 KiB beside ordinary ones; two replaced, then the headers sorted.
    std::vector<std::string> texts = Texts(5);
    texts[1] = "";
    texts[3] = std::string(200 * 1024, 'z');
    WriteArea(texts);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    const int index = core::DbFindArea(kTag);
    for (const int n : {2, 4}) {
        core::MailHeader h;
        ASSERT_EQ(core::DbGetHdrByIndex(index, n, h), core::AREADB_OK);
        ASSERT_EQ(core::DbReplaceMail(index, n, h, "Replaced " + std::to_string(n)), core::AREADB_OK);
    }
    std::vector<core::MailHeader> headers;
    ASSERT_TRUE(core::DbReadAllHeaders(index, headers));
    core::SortMailHeaders(headers, static_cast<int>(core::MailSortKey::SubjectDescending));
    ASSERT_EQ(core::DbWriteAllHeaders(index, headers), core::AREADB_OK);
    core::DbCloseAreas();
    const std::vector<StoredMail> before = CoreMails();
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(before[0].subject, "Subject 4");
    const std::vector<std::uint8_t> old_hdr = Bytes(m_name + ".hdr"), old_mes = Bytes(m_name + ".mes");

    ASSERT_EQ(Repair(), RepairOutcome::Repaired);
    ExpectConsistentPair();
    const std::vector<StoredMail> after = CoreMails();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].subject, before[i].subject);
        EXPECT_EQ(after[i].status, before[i].status);
        EXPECT_EQ(after[i].text, before[i].text) << i;
    }
    EXPECT_EQ(Bytes(m_name + ".hdr.bak"), old_hdr);
    EXPECT_EQ(Bytes(m_name + ".mes.bak"), old_mes);
    EXPECT_TRUE(m_errors.size() == 1 && ErrorSays("Число заголовков (5) и число сообщений в базе (7) разное"))
        << "the two old copies are seen";
    EXPECT_FALSE(Exists(m_name + ".hd~") || Exists(m_name + ".me~"));
}

// One damage of a station's area of five mails, and what the rebuild makes of it.
struct Damage
{
    const char* what;
    std::function<void(AreaRepairTest&)> apply;
    std::vector<std::string> texts;  // expected, in order; empty: the five texts as written
    const char* error;               // a protocol error line that must be there, or null
};

TEST_F(AreaRepairTest, EachDamageIsRepairedToAConsistentPairThatTheStationReads)
{
    const std::vector<std::string> t = Texts(5);
    auto offset = [](AreaRepairTest& f, int n) { return f.HeaderField(n, 180); };
    const std::vector<Damage> damages = {
        {"header size broken, prefix sound",
         [](AreaRepairTest& f) { f.PokeI32(f.Hdr(), 2 * kHdr + 164, 0); },
         {},
         nullptr},
        {"prefix broken, header sound",
         [&](AreaRepairTest& f) { f.PokeI32(f.Mes(), offset(f, 2) + 16, 7); },
         {},
         nullptr},
        {"marker broken, header sound",
         [&](AreaRepairTest& f) { f.Poke(f.Mes(), offset(f, 2), {0}); },
         {},
         "Число заголовков (5) и число сообщений в базе (4) разное"},
        {"header length wrong and prefix broken: the length from the markers",
         [&](AreaRepairTest& f) {
             f.PokeI32(f.Hdr(), 2 * kHdr + 184, 3);
             f.PokeI32(f.Mes(), offset(f, 2) + 40 + 164, 0);
         },
         {},
         nullptr},
        {"header and prefix broken: the mail goes, the next ones stay",
         [&](AreaRepairTest& f) {
             f.PokeI32(f.Hdr(), 2 * kHdr + 188, 9);
             f.PokeI32(f.Mes(), offset(f, 2) + 16, 7);
         },
         {t[0], t[1], t[3], t[4]},
         "Письмо №2 невосстановимо повреждено"},
        {"last text cut",
         [&](AreaRepairTest& f) { fs::resize_file(f.Mes(), offset(f, 4) + kPrefix + 3); },
         {t[0], t[1], t[2], t[3], t[4].substr(0, 2)},
         "Ошибка чтения"},
        {"NULs inside and at the end of a text",
         [&](AreaRepairTest& f) {
             f.Poke(f.Mes(), offset(f, 1) + kPrefix + 2, {0, 0});
             f.Poke(f.Mes(), offset(f, 1) + kPrefix + static_cast<std::int64_t>(t[1].size()) - 2, {0, 0});
         },
         {t[0], t[1].substr(0, 2) + "  " + t[1].substr(4, t[1].size() - 6) + "  ", t[2], t[3], t[4]},
         nullptr},
        {"text file shorter than a prefix",
         [](AreaRepairTest& f) { fs::resize_file(f.Mes(), 200); },
         {"-"},
         "Число заголовков (5) и число сообщений в базе (1) разное"},
        {"header file short: the mails past its end from their prefixes",
         [](AreaRepairTest& f) { fs::resize_file(f.Hdr(), 3 * kHdr + 100); },
         {},
         "Число заголовков (3) и число сообщений в базе (5) разное"},
        {"no header records at all",
         [](AreaRepairTest& f) { fs::resize_file(f.Hdr(), 0); },
         {},
         "Число заголовков (0) и число сообщений в базе (5) разное"},
        {"a marker right behind a prefix: length 0 becomes 10",
         [&](AreaRepairTest& f) {
             f.Poke(f.Mes(), offset(f, 2) + kPrefix,
                    std::vector<std::uint8_t>(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end()));
             f.PokeI32(f.Mes(), offset(f, 2) + 16, 7);
         },
         {t[0], t[1], std::string("\xFE\xAF\xFE\xAF\xFE\xAF\xFE\xAF\x04", 9), t[3], t[4]},
         "Письмо №3 невосстановимо повреждено"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        for (const char* f : {".hdr", ".mes", ".hdr.bak", ".mes.bak"})
            fs::remove(BasePath(m_name + f));
        WriteArea(t);
        d.apply(*this);
        ASSERT_EQ(Repair(), RepairOutcome::Repaired);
        ExpectConsistentPair();
        std::vector<std::string> wanted = d.texts.empty() ? t : d.texts;
        if (wanted == std::vector<std::string>{"-"})
            wanted.clear();
        EXPECT_EQ(TextsOf(CoreMails()), wanted);
        if (d.error)
            EXPECT_TRUE(ErrorSays(d.error)) << testing::PrintToString(m_errors);
        else
            EXPECT_TRUE(m_errors.empty()) << testing::PrintToString(m_errors);

        EXPECT_TRUE(Exists(m_name + ".hdr.bak") && Exists(m_name + ".mes.bak"));
    }
}

TEST_F(AreaRepairTest, ATextLongerThanTheLimitStaysWholeOnlyWhenItsLengthIsTheMarkerDistance)
{
    const std::string long_text(200000, 'L');
    WriteArea({"first", long_text, "last"});
    ASSERT_EQ(Repair(), RepairOutcome::Repaired);
    EXPECT_EQ(TextsOf(CoreMails()), (std::vector<std::string>{"first", long_text, "last"}));
    // A wrong length in the header with a broken prefix: the distance is taken, and cut to the limit.
    PokeI32(Hdr(), kHdr + 184, 100);
    PokeI32(Mes(), HeaderField(1, 180) + 16, 7);
    ASSERT_EQ(Repair(), RepairOutcome::Repaired);
    ExpectConsistentPair();
    EXPECT_EQ(HeaderField(1, 184), 131100);
    EXPECT_EQ(TextsOf(CoreMails()), (std::vector<std::string>{"first", long_text.substr(0, 131099), "last"}));
}

TEST_F(AreaRepairTest, OptionsSetTheReadAndScannedBitsAndTheFlagsComeFromTheHeaderFile)
{
    WriteArea(Texts(3));
    // Header 1 broken but for its flags; its prefix is sound and carries other flags.
    PokeI32(Hdr(), kHdr + 164, 0);
    PokeI32(Hdr(), kHdr + 168, 0x800);
    PokeI32(Hdr(), 2 * kHdr + 168, 0x20);
    basetool::RepairOptions options;
    options.mark_read = true;
    options.mark_scanned = true;
    ASSERT_EQ(Repair(options), RepairOutcome::Repaired);
    ExpectConsistentPair();
    const std::vector<StoredMail> mails = CoreMails();
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].status, 0x20u | 0x08u | 0x40u);
    EXPECT_EQ(mails[1].status, 0x800u | 0x08u);
    EXPECT_EQ(mails[2].status, 0x20u | 0x08u | 0x40u);
}

TEST_F(AreaRepairTest, MarkersNearTheEndOfAChunkAreFoundOnce)
{
    const fs::path file = m_dir / "markers.mes";
    for (std::size_t before_end = 0; before_end <= 17; ++before_end) {
        SCOPED_TRACE(before_end);
        std::vector<std::uint8_t> bytes(3 * 131101, 'x');
        const std::size_t at = 131101 - before_end;
        std::copy(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), bytes.begin() + static_cast<long>(at));
        std::copy(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), bytes.end() - 16);
        testsupport::WriteFileBytes(file, bytes);
        pw::File f;
        ASSERT_EQ(f.Open(file.string(), {}), pw::FileError::None);
        std::vector<std::int64_t> found;
        ASSERT_TRUE(basetool::FindMarkers(f, found, {}));
        EXPECT_EQ(found, (std::vector<std::int64_t>{static_cast<std::int64_t>(at),
                                                    static_cast<std::int64_t>(bytes.size() - 16)}));
    }
}

TEST_F(AreaRepairTest, AFailureAtEachStepOfTheReplacementLeavesAPairTheStationOpens)
{
    const std::vector<std::string> old_texts = Texts(3);
    for (int failing = 0;; ++failing) {
        SCOPED_TRACE(failing);
        for (const char* f : {".hdr", ".mes", ".hdr.bak", ".mes.bak"})
            fs::remove(BasePath(m_name + f));
        WriteArea(old_texts);
        // The rebuild writes the same mails again, with the texts' NULs as blanks: make one visible change.
        Poke(Mes(), HeaderField(0, 180) + kPrefix + 1, {0});
        const std::vector<std::string> before = TextsOf(CoreMails());
        int calls = 0;
        pw::SetFileRenameHook([&](const std::string&, const std::string&) { return calls++ == failing ? EIO : 0; });
        const RepairOutcome outcome = Repair();
        pw::SetFileRenameHook({});
        const std::vector<std::string> texts = TextsOf(CoreMails());
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], old_texts[1]);
        std::string changed = old_texts[0];
        changed[1] = ' ';
        if (outcome == RepairOutcome::Repaired) {
            EXPECT_EQ(texts[0], changed);
        } else {
            EXPECT_EQ(outcome, RepairOutcome::NotReplaced);
            EXPECT_EQ(texts, before) << "the old pair";
            EXPECT_FALSE(m_errors.empty());
        }
        ExpectConsistentPair();
        if (calls <= failing)
            break;
    }
    // New files that cannot be made durable never take the old ones' place.
    for (const char* f : {".hdr", ".mes", ".hdr.bak", ".mes.bak"})
        fs::remove(BasePath(m_name + f));
    WriteArea(old_texts);
    Poke(Mes(), HeaderField(0, 180) + kPrefix + 1, {0});
    const std::vector<std::string> before = TextsOf(CoreMails());
    pw::SetFileSyncHook([](const std::string&) { return EIO; });
    EXPECT_EQ(Repair(), RepairOutcome::NotReplaced);
    pw::SetFileSyncHook({});
    EXPECT_EQ(TextsOf(CoreMails()), before);
    EXPECT_FALSE(Exists(m_name + ".hd~") || Exists(m_name + ".me~"));
}

TEST_F(AreaRepairTest, AReplacementThatKeepsBackupsStopsAtAnExistingBackupAndChangesNothing)
{
    WriteArea(Texts(2));
    testsupport::WriteFileText(Mes() + ".bak", "older backup");
    const std::vector<std::uint8_t> hdr = Bytes(m_name + ".hdr"), mes = Bytes(m_name + ".mes");
    basetool::PairReplacement pair(m_guard, Base(), m_name);
    ASSERT_EQ(pair.Begin(), basetool::PairReplacement::Result::Done);
    EXPECT_EQ(pair.Commit(basetool::PairReplacement::Backup::Keep), basetool::PairReplacement::Result::BackupFailed);
    EXPECT_EQ(pair.FailedTo(), Mes() + ".bak");
    EXPECT_EQ(Bytes(m_name + ".hdr"), hdr);
    EXPECT_EQ(Bytes(m_name + ".mes"), mes);
    EXPECT_EQ(testsupport::ReadFileText(Mes() + ".bak"), "older backup");
    EXPECT_FALSE(Exists(m_name + ".hdr.bak") || Exists(m_name + ".hd~") || Exists(m_name + ".me~"));
    // The second name failing takes the first one back.
    fs::remove(Mes() + ".bak");
    testsupport::WriteFileText(Hdr() + ".bak", "older backup");
    basetool::PairReplacement again(m_guard, Base(), m_name);
    ASSERT_EQ(again.Begin(), basetool::PairReplacement::Result::Done);
    EXPECT_EQ(again.Commit(basetool::PairReplacement::Backup::Keep), basetool::PairReplacement::Result::BackupFailed);
    EXPECT_FALSE(Exists(m_name + ".mes.bak"));
    EXPECT_EQ(Bytes(m_name + ".mes"), mes);
    // A base name that is not eight digits is never touched.
    basetool::PairReplacement outside(m_guard, Base(), "../x");
    EXPECT_EQ(outside.Begin(), basetool::PairReplacement::Result::Refused);
}

}  // namespace
