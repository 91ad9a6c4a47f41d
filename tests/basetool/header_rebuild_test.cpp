#include "basetool/header_rebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "basetool/base_guard.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_sort.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using basetool::HeaderRebuildResult;

constexpr const char* kTag = "RU.REBUILD";

class HeaderRebuildTest : public tooltest::GuardedToolTest
{
protected:
    // Five mails of the station, mails 1 and 3 replaced, the headers sorted backwards by subject.
    void WriteSortedAreaWithReplacedMails()
    {
        ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(kTag, index, true, nullptr), core::AREADB_OK);
        for (int n = 0; n < 5; ++n) {
            core::MailHeader h;
            h.subject.Set("Subject " + std::to_string(n));
            h.date.Set(core::FormatFidoDate(1700000000 + n * 60));
            ASSERT_EQ(core::DbAddMail(index, h, "Text " + std::to_string(n)), core::AREADB_OK);
        }
        for (const int n : {1, 3}) {
            core::MailHeader h;
            ASSERT_EQ(core::DbGetHdrByIndex(index, n, h), core::AREADB_OK);
            ASSERT_EQ(core::DbReplaceMail(index, n, h, "New " + std::to_string(n)), core::AREADB_OK);
        }
        std::vector<core::MailHeader> headers;
        ASSERT_TRUE(core::DbReadAllHeaders(index, headers));
        core::SortMailHeaders(headers, static_cast<int>(core::MailSortKey::SubjectDescending));
        ASSERT_EQ(core::DbWriteAllHeaders(index, headers), core::AREADB_OK);
        core::AreaRecord record;
        ASSERT_EQ(core::DbGetAreaByIndex(index, record), core::AREADB_OK);
        m_name = record.base_name.Get();
        core::DbCloseAreas();
    }
    // The texts the station reads, sorted.
    std::vector<std::string> CoreTexts()
    {
        std::vector<std::string> texts;
        EXPECT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const int index = core::DbFindArea(kTag);
        std::vector<core::MailHeader> headers;
        EXPECT_TRUE(core::DbReadAllHeaders(index, headers));
        for (std::size_t i = 0; i < headers.size(); ++i) {
            EXPECT_EQ(headers[i].index, static_cast<std::int32_t>(i));
            std::string text;
            EXPECT_EQ(core::DbGetMailText(index, headers[i], text), core::AREADB_OK);
            texts.push_back(text);
        }
        core::DbCloseAreas();
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    std::string m_name;
    const std::vector<std::string> m_live{"New 1", "New 3", "Text 0", "Text 2", "Text 4"};
};

TEST_F(HeaderRebuildTest, OldTextsOfReplacedMailsStayOutWithAndWithoutTheOldHeaderFile)
{
    WriteSortedAreaWithReplacedMails();
    const auto mes = Bytes(m_name + ".mes");
    ASSERT_EQ(basetool::RebuildHeaderFile(m_guard, Base(), m_name), HeaderRebuildResult::Done);
    EXPECT_EQ(CoreTexts(), m_live);
    EXPECT_EQ(Bytes(m_name + ".mes"), mes);
    fs::remove(BasePath(m_name + ".hdr"));
    ASSERT_EQ(basetool::RebuildHeaderFile(m_guard, Base(), m_name), HeaderRebuildResult::Done);
    EXPECT_EQ(CoreTexts(), m_live);
    EXPECT_FALSE(Exists(m_name + ".hd~") || Exists(m_name + ".me~"));
}

TEST_F(HeaderRebuildTest, ALengthOutsideTheFileStopsAndChangesNothing)
{
    WriteSortedAreaWithReplacedMails();
    for (const std::int32_t length : {-5, 1 << 20}) {
        SCOPED_TRACE(length);
        auto mes = Bytes(m_name + ".mes");
        const std::size_t second = 278 + static_cast<std::size_t>(fixture::I32At(mes, 40 + 184));
        for (int b = 0; b < 4; ++b)
            mes[second + 40 + 184 + static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * b));
        testsupport::WriteFileBytes(BasePath(m_name + ".mes"), mes);
        const auto hdr = Bytes(m_name + ".hdr");
        EXPECT_EQ(basetool::RebuildHeaderFile(m_guard, Base(), m_name), HeaderRebuildResult::BadRecord);
        EXPECT_EQ(Bytes(m_name + ".hdr"), hdr);
        EXPECT_EQ(Bytes(m_name + ".mes"), mes);
    }
    // An empty text file gives an empty header file.
    testsupport::WriteFileBytes(BasePath(m_name + ".mes"), {});
    EXPECT_EQ(basetool::RebuildHeaderFile(m_guard, Base(), m_name), HeaderRebuildResult::Done);
    EXPECT_TRUE(Bytes(m_name + ".hdr").empty());
}

}  // namespace
