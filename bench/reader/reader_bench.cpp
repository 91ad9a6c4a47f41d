// Opening an area of 100,000 mails in the main window, flat and as reply threads, each next to `cat` reading
// the same ".hdr" file in the same run. The window runs on the Qt backend offscreen, so the lists are the real
// widgets; after each open the list is scrolled to its end and drawn.
//   reader_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/qt_backend.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/support/peer.h"

namespace {

constexpr int kMails = 100000;
constexpr int kThreadSize = 12;  // mails per thread: a question and its answers
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The best of a few runs of `cat` reading the file (into a pipe we drain).
double CatRead(const std::string& path)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const auto r = testsupport::RunPeer({"cat", path});
        const double s = Seconds(start);
        if (r.exit_code != 0)
            return -1;
        best = std::min(best, s);
    }
    return best;
}

bool FillArea(int area)
{
    std::mt19937 random(7);
    const std::int32_t start = 1'700'000'000;
    for (int n = 0; n < kMails; ++n) {
        const int in_thread = n % kThreadSize;
        core::MailHeader h;
        h.subject.Set((in_thread ? "Re: Thread " : "Thread ") + std::to_string(n / kThreadSize));
        h.from.Set("Sender " + std::to_string(random() % 700));
        h.to.Set(in_thread ? "Sender " + std::to_string(random() % 700) : std::string("All"));
        h.date.Set("07 Dec 26  12:30:00");
        h.msgid_serial = static_cast<std::uint32_t>(0x10000000 + n);
        // An answer to one of the earlier mails of its thread.
        if (in_thread)
            h.reply_serial = static_cast<std::uint32_t>(0x10000000 + n - 1 - static_cast<int>(random() % in_thread));
        h.status = (n % 3 == 0) ? std::uint32_t{core::kMailRead} : 0u;
        h.reception_time = start + n * 60;
        const std::string text = "Text of mail " + std::to_string(n) + "\r--- bench\r * Origin: bench (2:5020/1.1)\r";
        if (core::DbAddMail(area, h, text) != core::AREADB_OK)
            return false;
        // The creation time follows the date text; the thread order needs it rising.
        h.creation_time = start + n * 60;
        if (core::DbSetHdrByIndex(area, n, h, true) != core::AREADB_OK)
            return false;
    }
    core::DbFlushFiles();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root =
        argc > 1 ? argv[1]
                 : (std::filesystem::temp_directory_path() / ("reader_bench." + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/MsgBase");
    std::filesystem::current_path(root);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
    core::SetProfileFileName(root + "/vesk.ini");
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
    core::LoadBasePaths(root);
    int area = -1;
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK ||
        core::DbGetAreaHandle("BENCH.THREADS", area, true, nullptr) != core::AREADB_OK) {
        std::fprintf(stderr, "cannot create the message base in %s\n", root.c_str());
        return 1;
    }
    auto start = Clock::now();
    if (!FillArea(area)) {
        std::fprintf(stderr, "cannot fill the area\n");
        return 1;
    }
    std::printf("reader_bench: %d mails in one area, written in %.2f s, in %s\n", kMails, Seconds(start), root.c_str());
    core::AreaRecord record;
    (void)core::DbGetAreaByIndex(area, record);
    const std::string hdr = root + "/MsgBase/" + record.base_name.Get() + ".hdr";
    const double hdr_mb = static_cast<double>(std::filesystem::file_size(hdr)) / 1e6;
    const double cat = CatRead(hdr);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!platform::ui::InitializeQtUi(argc, argv)) {
        std::fprintf(stderr, "the Qt backend did not start\n");
        return 1;
    }
    platform::ui::testing::SetManualTimers(true);
    int result = 0;
    {
        reader::CMainReaderDlg window({"nosplash"});
        platform::ui::testing::ExpectDialog(reader::CMainReaderDlg::kDialogKey, [&](platform::ui::Dialog& d) {
            auto& w = static_cast<reader::CMainReaderDlg&>(d);
            for (const bool structured : {false, true}) {
                core::EditorSettings editor = core::CurrentEditorSettings();
                editor.struct_display = structured ? 1 : 0;
                core::SetEditorSettings(editor);
                double best_open = 1e9, best_draw = 1e9;
                for (int run = 0; run < kRuns; ++run) {
                    auto t = Clock::now();
                    if (!w.OpenArea(area) || w.SubjectLines().Count() != kMails) {
                        std::fprintf(stderr, "opening the area failed\n");
                        result = 1;
                        break;
                    }
                    best_open = std::min(best_open, Seconds(t));
                    t = Clock::now();
                    platform::ui::ListBox list(w, reader::ctl::kSubjectList);
                    list.SetTopIndex(kMails - 1);
                    (void)w.SaveImage(root + "/scrolled.png");
                    best_draw = std::min(best_draw, Seconds(t));
                }
                std::printf("%-9s open %8.3f s %8.0f mails/s | scroll to the end and draw %6.3f s | "
                            "cat of the .hdr (%.1f MB) %6.3f s | open / cat %.1f\n",
                            structured ? "threaded" : "flat", best_open, kMails / best_open, best_draw, hdr_mb, cat,
                            best_open / cat);
            }
            w.SendCommand(reader::ctl::kExit);
        });
        (void)window.DoModal();
    }
    platform::ui::ShutdownUi();
    if (argc <= 1)
        std::filesystem::remove_all(root);
    return result;
}
