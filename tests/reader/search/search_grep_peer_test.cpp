// A MAILTEXT query over 5,000 mails against grep over the same texts written as files: the search finds exactly
// the files "grep -l -F" lists, and with the case-free form those of "grep -il -F" (ASCII patterns).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "core/msgbase/area_database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "reader/search/result_format.h"
#include "reader/search/search_run.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;

struct Rows : reader::SearchReport
{
    void Running(bool) override {}
    void Status(const std::string&) override {}
    void Found(int) override {}
    void Progress(int) override {}
    void Result(const std::string& row, const reader::ResultKey&) override { rows.push_back(row); }
    void Finished() override {}
    std::vector<std::string> rows;
};

constexpr int kMails = 5000;

class SearchAgainstGrep : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
        const char* words[] = {"point",  "Boss",  "NODELIST",     "needle", "Needles", "hay", "stack", "fido",
                               "tosser", "Linux", "linux-kernel", "zmodem", "a,b",     "x",   "Echo",  "echomail"};
        std::mt19937 random(20261227);
        std::vector<fixture::Mail> mails(kMails);
        std::vector<std::string> texts(kMails);
        fs::create_directories(m_dir / "texts");
        for (int i = 0; i < kMails; ++i) {
            const int length = 1 + static_cast<int>(random() % 40);
            std::string& text = texts[static_cast<std::size_t>(i)];
            for (int w = 0; w < length; ++w) {
                text += words[random() % std::size(words)];
                text += (random() % 7 == 0) ? '\r' : ' ';
            }
            mails[static_cast<std::size_t>(i)].subject = "mail " + std::to_string(i);
            mails[static_cast<std::size_t>(i)].from = "Peer";
            mails[static_cast<std::size_t>(i)].msgid = static_cast<std::uint32_t>(i + 1);
            testsupport::WriteFileText(m_dir / ("texts/" + std::to_string(i) + ".txt"), text);
        }
        const fixture::Area area = fixture::MakeArea("PEER.TEXTS", "00000002");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({area}));
        fixture::WriteMails(Base(), area, mails, texts);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_TRUE(reader::StoreResultFormat({"A", ""}));
    }
    // The texts the search finds, by their file names.
    std::set<std::string> Search(const std::string& line)
    {
        reader::SearchJob job;
        reader::SearchCondition c;
        c.Parse(line, false);
        job.conditions.push_back(c);
        job.areas = {{"PEER.TEXTS", 2}};
        job.options.max_results = kMails + 1;
        Rows rows;
        std::atomic<bool> stop{false};
        (void)reader::RunSearch(job, rows, stop);
        std::set<std::string> names;
        for (const std::string& row : rows.rows) {
            reader::ResultKey key;
            EXPECT_TRUE(reader::ParseResultRow(row, key));
            names.insert(std::to_string(key.header_number) + ".txt");
        }
        return names;
    }
    std::set<std::string> Grep(const std::string& options, const std::string& pattern)
    {
        const testsupport::RunResult r =
            testsupport::RunPeer({"grep", "-r", options, "--", pattern, "."}, m_dir / "texts");
        EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.output;
        std::set<std::string> names;
        std::size_t start = 0;
        while (start < r.output.size()) {
            std::size_t end = r.output.find('\n', start);
            if (end == std::string::npos)
                end = r.output.size();
            std::string name = r.output.substr(start, end - start);
            if (name.starts_with("./"))
                name.erase(0, 2);
            if (!name.empty())
                names.insert(name);
            start = end + 1;
        }
        return names;
    }
};

TEST_F(SearchAgainstGrep, TextQueriesFindWhatGrepFinds)
{
    ASSERT_TRUE(testsupport::RequirePeer("grep"));
    for (const char* pattern : {"needle", "Needle", "linux", "LINUX", "a,b", "hay stack", "s\rE", "kernel zmodem"}) {
        SCOPED_TRACE(pattern);
        const std::set<std::string> exact = Search(std::string("MAILTEXT\t\tCONTAINS\t+\t") + pattern);
        EXPECT_EQ(exact, Grep("-lF", pattern));
        const std::set<std::string> folded = Search(std::string("MAILTEXT\t\tCONTAINS\t\t") + pattern);
        EXPECT_EQ(folded, Grep("-ilF", pattern));
        EXPECT_FALSE(folded.empty());
    }
}

}  // namespace
