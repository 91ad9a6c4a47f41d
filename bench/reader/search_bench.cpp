// The extended search's walk, once, as ratios to real programs in the same run: a header query over 1,000,000
// mails next to `cat` of their header file, and a text query over 100,000 mails next to `grep -c` over their
// texts written as one file.
//   search_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "reader/search/result_format.h"
#include "reader/search/search_run.h"
#include "tests/support/peer.h"

namespace {

constexpr int kHeaderMails = 1000000;
constexpr int kTextMails = 100000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Count final : reader::SearchReport
{
    void Running(bool) override {}
    void Status(const std::string&) override {}
    void Found(int) override {}
    void Progress(int) override {}
    void Result(const std::string&, const reader::ResultKey&) override { ++hits; }
    void Finished() override {}
    int hits = 0;
};

// The walk of one condition over one area: its seconds and hits.
double Search(const std::string& tag, int area, const char* line, int& hits)
{
    reader::SearchJob job;
    reader::SearchCondition c;
    c.Parse(line, false);
    job.conditions.push_back(c);
    job.areas = {{tag, area}};
    job.options.max_results = kHeaderMails + 1;
    Count count;
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    (void)reader::RunSearch(job, count, stop);
    hits = count.hits;
    return Seconds(start);
}

double Run(const std::vector<std::string>& argv, std::string* output = nullptr)
{
    const auto start = Clock::now();
    const testsupport::RunResult r = testsupport::RunPeer(argv);
    const double s = Seconds(start);
    if (output)
        *output = r.output;
    return r.exit_code == 0 ? s : -1;
}

std::string Word(std::mt19937& random)
{
    static const char* words[] = {"point", "boss", "nodelist", "echo", "tosser", "linux", "fido", "zmodem"};
    return words[random() % std::size(words)];
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root =
        argc > 1 ? argv[1]
                 : (std::filesystem::temp_directory_path() / ("search_bench." + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/MsgBase");
    std::filesystem::current_path(root);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
    core::SetProfileFileName(root + "/vesk.ini");
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
    core::LoadBasePaths(root);
    int headers = -1, texts = -1;
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK ||
        core::DbGetAreaHandle("BENCH.HEADERS", headers, true, nullptr) != core::AREADB_OK ||
        core::DbGetAreaHandle("BENCH.TEXTS", texts, true, nullptr) != core::AREADB_OK) {
        std::fprintf(stderr, "cannot create the message base in %s\n", root.c_str());
        return 1;
    }
    (void)reader::StoreResultFormat({"ATSTI", "72,154"});
    std::mt19937 random(31);
    for (int n = 0; n < kHeaderMails; ++n) {
        core::MailHeader h;
        h.subject.Set(Word(random) + " " + Word(random) + (n % 1000 == 0 ? " needle" : ""));
        h.from.Set("Sender " + std::to_string(random() % 700));
        h.to.Set("All");
        h.date.Set("07 Dec 26  12:30:00");
        h.msgid_serial = static_cast<std::uint32_t>(n + 1);
        if (core::DbAddMail(headers, h, "x\r") != core::AREADB_OK) {
            std::fprintf(stderr, "cannot fill the header area\n");
            return 1;
        }
    }
    std::ofstream all(root + "/texts.txt", std::ios::binary);
    for (int n = 0; n < kTextMails; ++n) {
        std::string text;
        while (text.size() < 2000)
            text += Word(random) + ((random() % 9 == 0) ? "\r" : " ");
        if (n % 100 == 0)
            text += "needle\r";
        core::MailHeader h;
        h.subject.Set("text " + std::to_string(n));
        h.from.Set("Sender");
        h.to.Set("All");
        h.date.Set("07 Dec 26  12:30:00");
        h.msgid_serial = static_cast<std::uint32_t>(n + 1);
        if (core::DbAddMail(texts, h, text) != core::AREADB_OK) {
            std::fprintf(stderr, "cannot fill the text area\n");
            return 1;
        }
        for (char& c : text)
            if (c == '\r')
                c = ' ';  // one line per mail, so that grep counts mails
        all << text << '\n';
    }
    all.close();
    core::DbFlushFiles();

    core::AreaRecord record;
    (void)core::DbGetAreaByIndex(headers, record);
    const std::string hdr = root + "/MsgBase/" + record.base_name.Get() + ".hdr";
    const double cat = Run({"cat", hdr});
    int hits = 0;
    const double header_query = Search("BENCH.HEADERS", headers, "SUBJECT\t\tCONTAINS\t\tneedle", hits);
    std::printf("header query over %d mails %.3f s (%d hits) | cat of the .hdr %.3f s | query / cat %.1f\n",
                kHeaderMails, header_query, hits, cat, header_query / cat);

    std::string counted;
    const double grep = Run({"grep", "-c", "-F", "needle", root + "/texts.txt"}, &counted);
    const double text_query = Search("BENCH.TEXTS", texts, "MAILTEXT\t\tCONTAINS\t+\tneedle", hits);
    std::printf("text query over %d mails %.3f s (%d hits) | grep -c %.3f s (%s found) | query / grep %.1f\n",
                kTextMails, text_query, hits, grep, counted.substr(0, counted.find('\n')).c_str(), text_query / grep);
    core::DbCloseAreas();
    if (argc <= 1)
        std::filesystem::remove_all(root);
    return 0;
}
