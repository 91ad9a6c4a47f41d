// The header editor's work on an area's files and its commands on whole areas, on bases the station wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "basetool/fixed_text.h"
#include "basetool/header_bulk.h"
#include "basetool/header_editor_base.h"
#include "basetool/msg_buffer.h"
#include "basetool/tool_routines.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_sort.h"
#include "core/util/byte_fields.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace le = core::le;
using basetool::AreaFilePaths;
using basetool::BulkResult;
using H = core::MailHeader;
constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;

class HeaderEditorTest : public tooltest::GuardedToolTest
{
protected:
    // An area of the station with the mails, texts "Text <n>"; sorted backwards by subject when asked, with mail
    // 1 replaced (its old text stays behind as a dead record).
    AreaFilePaths WriteArea(const std::string& tag, int mails, bool sorted = false)
    {
        EXPECT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        (void)core::DbCreateDefaultAreas();
        int index = -1;
        EXPECT_EQ(core::DbGetAreaHandle(tag, index, true, nullptr), core::AREADB_OK);
        for (int n = 0; n < mails; ++n) {
            core::MailHeader h;
            h.subject.Set("Subject " + std::to_string(n));
            h.from.Set("From " + std::to_string(n));
            h.date.Set(core::FormatFidoDate(1700000000 + n * 60));
            EXPECT_EQ(core::DbAddMail(index, h, "Text " + std::to_string(n)), core::AREADB_OK);
        }
        if (sorted) {
            core::MailHeader h;
            EXPECT_EQ(core::DbGetHdrByIndex(index, 1, h), core::AREADB_OK);
            EXPECT_EQ(core::DbReplaceMail(index, 1, h, "New 1"), core::AREADB_OK);
            std::vector<core::MailHeader> headers;
            EXPECT_TRUE(core::DbReadAllHeaders(index, headers));
            core::SortMailHeaders(headers, static_cast<int>(core::MailSortKey::SubjectDescending));
            EXPECT_EQ(core::DbWriteAllHeaders(index, headers), core::AREADB_OK);
        }
        core::AreaRecord record;
        EXPECT_EQ(core::DbGetAreaByIndex(index, record), core::AREADB_OK);
        core::DbCloseAreas();
        const std::string name = record.base_name.Get();
        return {BasePath(name + ".hdr"), BasePath(name + ".mes")};
    }
    // The texts and subjects the station reads of the area, in header order.
    std::vector<std::string> CoreTexts(const std::string& tag)
    {
        std::vector<std::string> texts;
        EXPECT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const int index = core::DbFindArea(tag);
        std::vector<core::MailHeader> headers;
        EXPECT_TRUE(core::DbReadAllHeaders(index, headers));
        for (std::size_t i = 0; i < headers.size(); ++i) {
            EXPECT_EQ(headers[i].index, static_cast<std::int32_t>(i));
            std::string text;
            EXPECT_EQ(core::DbGetMailText(index, headers[i], text), core::AREADB_OK);
            texts.push_back(headers[i].subject.Get() + "|" + text);
        }
        core::DbCloseAreas();
        return texts;
    }
    static std::vector<std::uint8_t> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Every header's index is its row, and each names a record whose prefix copies its offset and index.
    static void ExpectConsistent(const AreaFilePaths& p)
    {
        const auto hdr = Read(p.hdr), mes = Read(p.mes);
        ASSERT_EQ(hdr.size() % 238, 0u);
        std::int64_t at = 0;
        for (std::size_t i = 0; i < hdr.size() / 238; ++i) {
            const std::span<const std::uint8_t> h(hdr.data() + i * 238, 238);
            EXPECT_EQ(le::GetI32(h, H::kIndex), static_cast<std::int32_t>(i));
            const std::int32_t offset = le::GetI32(h, H::kTextOffset);
            EXPECT_EQ(offset, at);
            ASSERT_LE(static_cast<std::size_t>(offset) + 278, mes.size());
            const std::span<const std::uint8_t> prefix(mes.data() + offset, 278);
            EXPECT_TRUE(std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), prefix.begin()));
            EXPECT_EQ(le::GetI32(prefix, kCopy + H::kTextOffset), offset);
            EXPECT_EQ(le::GetI32(prefix, kCopy + H::kIndex), static_cast<std::int32_t>(i));
            at = offset + 278 + le::GetI32(h, H::kTextLength);
        }
        EXPECT_EQ(static_cast<std::size_t>(at), mes.size());
    }
    std::string Tag(const AreaFilePaths& p, int row)
    {
        const auto mes = Read(p.mes);
        const auto hdr = Read(p.hdr);
        const std::int32_t offset = le::GetI32(std::span(hdr.data() + row * 238, 238), H::kTextOffset);
        return basetool::FixedToStr(std::span(mes.data() + offset, 278), 20, 19);
    }
};

TEST_F(HeaderEditorTest, ListingCountsWholeRecordsAndNamesAShortOrEmptyFile)
{
    const AreaFilePaths p = WriteArea("RU.LIST", 2);
    auto hdr = Read(p.hdr);
    hdr.resize(239);
    Write(p.hdr, hdr);
    const basetool::HeaderList list = basetool::ListHeaders(p.hdr);
    EXPECT_EQ(list.result, basetool::HeaderList::Result::Listed);
    EXPECT_TRUE(list.damaged);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].from, "From 0");
    EXPECT_EQ(list.rows[0].subject, "Subject 0");
    hdr.resize(100);
    Write(p.hdr, hdr);
    EXPECT_EQ(basetool::ListHeaders(p.hdr).result, basetool::HeaderList::Result::TooShort);
    Write(p.hdr, {});
    EXPECT_EQ(basetool::ListHeaders(p.hdr).result, basetool::HeaderList::Result::Empty);
}

TEST_F(HeaderEditorTest, OffsetAndLengthAreCheckedAgainstRoomForThePrefix)
{
    struct Case
    {
        std::int32_t offset, length;
        std::int32_t want_offset, want_length;
        int warnings;
    };
    // A text file of 1000 bytes: a record at 722 has room for its prefix and no text byte.
    const Case cases[] = {
        {0, 722, 0, 722, 0}, {100, 622, 100, 622, 0}, {100, 623, 100, 622, 1}, {721, 2, 721, 1, 1},
        {723, 5, 0, 5, 1},   {-1, 5, 0, 5, 1},        {0, 0, 0, 722, 1},       {2000, -3, 0, 722, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.length));
        basetool::HdrRecord h{};
        basetool::MesPrefix p{};
        le::PutI32(h, H::kTextOffset, c.offset);
        le::PutI32(h, H::kTextLength, c.length);
        // The prefix's copy is sound where the header's fields are.
        le::PutI32(p, kCopy + H::kTextOffset, c.want_offset);
        le::PutI32(p, kCopy + H::kTextLength, std::max(c.want_length, 1));
        std::string warnings;
        basetool::CorrectMail(1000, h, p, warnings);
        EXPECT_EQ(le::GetI32(h, H::kTextOffset), c.want_offset);
        EXPECT_EQ(le::GetI32(h, H::kTextLength), c.want_length);
        EXPECT_EQ(static_cast<int>(std::count(warnings.begin(), warnings.end(), '\r')), c.warnings);
    }
    // The prefix's copy is corrected the same way, to the header's offset.
    basetool::HdrRecord h{};
    basetool::MesPrefix p{};
    le::PutI32(h, H::kTextOffset, 100);
    le::PutI32(h, H::kTextLength, 10);
    le::PutI32(p, kCopy + H::kTextOffset, 5000);
    le::PutI32(p, kCopy + H::kTextLength, 900);
    std::string warnings;
    basetool::CorrectMail(1000, h, p, warnings);
    EXPECT_EQ(le::GetI32(p, kCopy + H::kTextOffset), 100);
    EXPECT_EQ(le::GetI32(p, kCopy + H::kTextLength), 622);
    EXPECT_NE(warnings.find("\r\r"), std::string::npos);
}

TEST_F(HeaderEditorTest, AHeaderPointingBeyondTheTextIsShownAtZeroAndSavedSo)
{
    const AreaFilePaths p = WriteArea("RU.SAVE", 3);
    auto hdr = Read(p.hdr);
    le::PutI32(std::span(hdr.data() + 238, 238), H::kTextOffset, 1 << 20);
    Write(p.hdr, hdr);
    const basetool::ShownMail shown = basetool::LoadMail(p, 1);
    ASSERT_EQ(shown.result, basetool::ShownMail::Result::Shown);
    EXPECT_EQ(le::GetI32(shown.header, H::kTextOffset), 0);
    EXPECT_NE(shown.warnings.find("\r"), std::string::npos);
    // Nothing reaches the files until the save.
    EXPECT_EQ(Read(p.hdr), hdr);
    ASSERT_EQ(basetool::SaveHeader(m_guard, p, 1, shown.header, shown.prefix, "RU.SAVE"), basetool::SaveResult::Saved);
    EXPECT_EQ(le::GetI32(std::span(Read(p.hdr).data() + 238, 238), H::kTextOffset), 0);
    EXPECT_EQ(basetool::LoadMail(p, 3).result, basetool::ShownMail::Result::NoHeader);
}

TEST_F(HeaderEditorTest, APositionSelectsTheMailWhoseRecordHoldsIt)
{
    EXPECT_EQ(basetool::ParseOffsetInput("0x1A0"), 0x1A0);
    EXPECT_EQ(basetool::ParseOffsetInput("000416"), 416);
    for (const char* none : {"", "0", "0x", "abc", "12x", "-5"})
        EXPECT_FALSE(basetool::ParseOffsetInput(none)) << none;

    const AreaFilePaths p = WriteArea("RU.GOTO", 3);
    const auto hdr = Read(p.hdr);
    auto offset = [&](int row) { return le::GetI32(std::span(hdr.data() + row * 238, 238), H::kTextOffset); };
    EXPECT_EQ(basetool::FindRowAtOffset(p, 1).row, 0);
    EXPECT_EQ(basetool::FindRowAtOffset(p, offset(1)).row, 1);
    EXPECT_EQ(basetool::FindRowAtOffset(p, offset(1) - 1).row, 0);
    const std::int64_t size = static_cast<std::int64_t>(Read(p.mes).size());
    EXPECT_EQ(basetool::FindRowAtOffset(p, size - 1).row, 2);
    EXPECT_TRUE(basetool::FindRowAtOffset(p, size).beyond);

    // In a sorted area the rows do not follow the file: the record's own header is found.
    const AreaFilePaths s = WriteArea("RU.GOTO.SORTED", 4, true);
    const auto shdr = Read(s.hdr);
    for (int row = 0; row < 4; ++row) {
        const std::int32_t at = le::GetI32(std::span(shdr.data() + row * 238, 238), H::kTextOffset);
        EXPECT_EQ(basetool::FindRowAtOffset(s, at + 280).row, row);
    }
}

TEST_F(HeaderEditorTest, CutAtTheLastRowKeepsBothFilesAndCutOnASortedAreaKeepsEveryKeptText)
{
    const AreaFilePaths p = WriteArea("RU.CUT", 4);
    const auto hdr = Read(p.hdr), mes = Read(p.mes);
    ASSERT_EQ(basetool::CutAfter(m_guard, p, 3), BulkResult::Done);
    EXPECT_EQ(Read(p.hdr), hdr);
    EXPECT_EQ(Read(p.mes), mes);

    // Sorted backwards: row 0 holds "Subject 4", whose record is the last of the file.
    const AreaFilePaths s = WriteArea("RU.CUT.SORTED", 5, true);
    ASSERT_EQ(basetool::CutAfter(m_guard, s, 1), BulkResult::Done);
    EXPECT_EQ(CoreTexts("RU.CUT.SORTED"), (std::vector<std::string>{"Subject 4|Text 4", "Subject 3|Text 3"}));
    ExpectConsistent(s);
}

TEST_F(HeaderEditorTest, DeletingRowsRenumbersAndMovesTheRestAndAllRowsLeaveTwoEmptyFiles)
{
    const AreaFilePaths p = WriteArea("RU.DELETE", 10);
    ASSERT_EQ(basetool::DeleteRows(m_guard, p, 3, 5), BulkResult::Done);
    ExpectConsistent(p);
    const auto texts = CoreTexts("RU.DELETE");
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[2], "Subject 2|Text 2");
    EXPECT_EQ(texts[3], "Subject 6|Text 6");
    EXPECT_EQ(texts[6], "Subject 9|Text 9");

    ASSERT_EQ(basetool::DeleteRows(m_guard, p, 0, 6), BulkResult::Done);
    EXPECT_TRUE(Read(p.hdr).empty());
    EXPECT_TRUE(Read(p.mes).empty());
}

TEST_F(HeaderEditorTest, ABaseInUseIsNotChangedByAnyCommand)
{
    const AreaFilePaths p = WriteArea("RU.HELD", 3);
    const auto hdr = Read(p.hdr), mes = Read(p.mes);
    basetool::BaseGuard held;
    held.Open(Base(), true);
    basetool::TMSGBuffer buffer;
    ASSERT_TRUE(buffer.Create());
    ASSERT_EQ(basetool::CopyToBuffer(p, buffer, 0, 1), BulkResult::Done);
    const basetool::ShownMail shown = basetool::LoadMail(p, 0);
    EXPECT_EQ(basetool::SaveHeader(held, p, 0, shown.header, shown.prefix, "X"), basetool::SaveResult::Refused);
    EXPECT_EQ(basetool::CutAfter(held, p, 0), BulkResult::Refused);
    EXPECT_EQ(basetool::DeleteRows(held, p, 0, 0), BulkResult::Refused);
    EXPECT_EQ(basetool::AppendMail(held, p, shown.header, shown.prefix, "x"), BulkResult::Refused);
    EXPECT_EQ(basetool::PasteFromBuffer(held, p, buffer), BulkResult::Refused);
    EXPECT_EQ(basetool::ImportTextFile(held, p, p.mes, "X"), BulkResult::Refused);
    EXPECT_EQ(Read(p.hdr), hdr);
    EXPECT_EQ(Read(p.mes), mes);
    buffer.Destroy();
}

TEST_F(HeaderEditorTest, AppendStoresTheStoredBytesWithTheirExactLength)
{
    const AreaFilePaths p = WriteArea("RU.APPEND", 2);
    const basetool::ShownMail shown = basetool::LoadMail(p, 1);
    const std::string stored =
        *basetool::ReadMailText(p, le::GetI32(shown.header, H::kTextOffset), le::GetI32(shown.header, H::kTextLength));
    ASSERT_EQ(basetool::AppendMail(m_guard, p, shown.header, shown.prefix, stored), BulkResult::Done);
    ExpectConsistent(p);
    const auto texts = CoreTexts("RU.APPEND");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], texts[1]);
    const auto mes = Read(p.mes);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), mes.end() - static_cast<std::ptrdiff_t>(stored.size())));
}

TEST_F(HeaderEditorTest, ImportTakesWholeRecordsWithTheAreasTagAndStopsAtAPartialOne)
{
    const AreaFilePaths from = WriteArea("RU.SOURCE", 2);
    const AreaFilePaths p = WriteArea("RU.TARGET", 5);
    const std::size_t old_end = Read(p.mes).size();
    ASSERT_EQ(basetool::ImportTextFile(m_guard, p, from.mes, "RU.TARGET"), BulkResult::Done);
    ExpectConsistent(p);
    const auto hdr = Read(p.hdr);
    ASSERT_EQ(hdr.size(), 7u * 238);
    EXPECT_EQ(le::GetI32(std::span(hdr.data() + 5 * 238, 238), H::kTextOffset), static_cast<std::int32_t>(old_end));
    EXPECT_EQ(Tag(p, 5), "RU.TARGET");
    EXPECT_EQ(Tag(p, 6), "RU.TARGET");
    EXPECT_EQ(CoreTexts("RU.TARGET")[6], "Subject 1|Text 1");

    // A source that ends inside its second record: the first is taken, nothing of the second.
    auto source = Read(from.mes);
    source.resize(source.size() - 3);
    const std::string cut = (fs::path(Base()) / "cut.mes").string();
    Write(cut, source);
    platform::ui::testing::ClearBoxLog();
    EXPECT_EQ(basetool::ImportTextFile(m_guard, p, cut, "RU.TARGET"), BulkResult::Failed);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ImportFailed"});
    EXPECT_EQ(Read(p.hdr).size(), 8u * 238);
    ExpectConsistent(p);
}

// ZVMF archives of another writer: two packed mails, and the same with a "base.vmf" that ends inside the second.
TEST_F(HeaderEditorTest, ImportOfAZvmfArchiveTakesWholeRecordsAndRefusesADamagedArchive)
{
    const AreaFilePaths p = WriteArea("RU.TARGET", 2);
    const std::string whole = (fs::path(Base()) / "whole.zvmf").string();
    const std::string cut = (fs::path(Base()) / "cut.zvmf").string();
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    const testsupport::RunResult made = testsupport::RunPeer(
        {"python3", "-c",
         "import sys, struct, zipfile\n"
         "ps = lambda s, cap: bytes([len(s)]) + s.ljust(cap, b'\\0')\n"
         "def rec(subj, text):\n"
         "    h = struct.pack('<i', 1) + ps(b'RU.OTHER', 20) + ps(subj, 72) + ps(b'14 Nov 23  22:14:20', 20)\n"
         "    h += ps(b'All', 36) + ps(b'Ivan', 36) + struct.pack('<iiiiH4H4H', 8, 77, 99, len(text), 0x101, 2, "
         "5020, 1, 5, 2, 5020, 0, 0)\n"
         "    return h + text\n"
         "v = rec(b'First', b'Hello\\r\\0') + rec(b'Second', b'World\\r\\0')\n"
         "for name, data in ((sys.argv[1], v), (sys.argv[2], v[:-3])):\n"
         "    z = zipfile.ZipFile(name, 'w', zipfile.ZIP_DEFLATED)\n"
         "    z.writestr('descript.txt', 'two mails')\n    z.writestr('base.vmf', data)\n    z.close()\n",
         whole, cut});
    ASSERT_EQ(made.exit_code, 0) << made.output;

    int windows = 0;
    const auto window = [&](const basetool::ArchiveWork& work) {
        ++windows;
        work({});
    };
    ASSERT_EQ(basetool::ImportZvmf(m_guard, p, whole, "RU.TARGET", window), BulkResult::Done);
    EXPECT_EQ(windows, 1);
    ExpectConsistent(p);
    EXPECT_EQ(Tag(p, 2), "RU.TARGET");
    EXPECT_EQ(Tag(p, 3), "RU.TARGET");
    const auto hdr = Read(p.hdr);
    ASSERT_EQ(hdr.size(), 4u * 238);
    const std::span<const std::uint8_t> third(hdr.data() + 2 * 238, 238);
    EXPECT_EQ(le::GetI32(third, H::kRecordSize), 238);
    EXPECT_EQ(le::GetI32(third, H::kMsgIdSerial), 77);
    EXPECT_EQ(le::GetU16(third, H::kAttributes), 0x101);
    EXPECT_NE(le::GetI32(third, H::kCreationTime), 0);
    const auto texts = CoreTexts("RU.TARGET");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], "First|Hello\r");
    EXPECT_EQ(texts[3], "Second|World\r");

    platform::ui::testing::ClearBoxLog();
    EXPECT_EQ(basetool::ImportZvmf(m_guard, p, cut, "RU.TARGET", window), BulkResult::Failed);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ImportFailed"});
    EXPECT_EQ(Read(p.hdr).size(), 5u * 238);
    ExpectConsistent(p);

    // A file that is no archive: its box, and nothing written.
    const auto before_hdr = Read(p.hdr), before_mes = Read(p.mes);
    Write(cut, std::vector<std::uint8_t>(300, 'x'));
    platform::ui::testing::ClearBoxLog();
    EXPECT_EQ(basetool::ImportZvmf(m_guard, p, cut, "RU.TARGET", {}), BulkResult::Failed);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ImportArchiveFailed"});
    EXPECT_EQ(Read(p.hdr), before_hdr);
    EXPECT_EQ(Read(p.mes), before_mes);
    // No temporary file is left.
    EXPECT_TRUE(fs::is_empty(Paths().temp_folder));
}

TEST_F(HeaderEditorTest, CopyAndPasteKeepTheBufferedTagAndASoundHeader)
{
    const AreaFilePaths from = WriteArea("RU.COPY", 3);
    const AreaFilePaths p = WriteArea("RU.PASTE", 1);
    basetool::TMSGBuffer buffer;
    ASSERT_TRUE(buffer.Create());
    ASSERT_EQ(basetool::CopyToBuffer(from, buffer, 1, 2), BulkResult::Done);
    EXPECT_EQ(buffer.GetCount(), 2);
    ASSERT_EQ(basetool::PasteFromBuffer(m_guard, p, buffer), BulkResult::Done);
    buffer.Destroy();
    ExpectConsistent(p);
    EXPECT_EQ(Tag(p, 1), "RU.COPY");
    const auto texts = CoreTexts("RU.PASTE");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Subject 1|Text 1");
    EXPECT_EQ(texts[2], "Subject 2|Text 2");
    const auto hdr = Read(p.hdr);
    EXPECT_EQ(le::GetI32(std::span(hdr.data() + 238, 238), H::kRecordSize), 238);
}

TEST_F(HeaderEditorTest, FindStartsAtItsRowAndNamesWhereItHit)
{
    const AreaFilePaths p = WriteArea("RU.FIND", 4);
    const auto hit = basetool::FindInArea(p, 0, "subject 2", false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 2);
    EXPECT_FALSE(hit->where.empty());
    EXPECT_FALSE(basetool::FindInArea(p, 0, "subject 2", true));
    const auto text = basetool::FindInArea(p, 3, "Text 3", true);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->in_text);
    EXPECT_FALSE(basetool::FindInArea(p, 3, "Text 2", true));
}

}  // namespace
