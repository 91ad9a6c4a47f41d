// "Save to one file" over an area of 30,000 mails in the main window (Qt backend offscreen): every mail shown
// in turn and appended to one text file, next to `cat` writing the same mails' texts, one file each, into one
// file in the same run. One run of each, and their ratio.
//   save_to_one_file_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_backend.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/commands/bulk_commands.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/support/peer.h"

namespace {

constexpr int kMails = 30000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string MailText(int n)
{
    std::string text = "\x01MSGID: 2:5020/1.1 " + std::to_string(0x10000000 + n) + "\rHello All,\r\r";
    for (int line = 0; line < 20; ++line)
        text += "line " + std::to_string(line) + " of mail " + std::to_string(n) + ", some words of echomail text\r";
    return text + "\r--- bench\r * Origin: bench (2:5020/1.1)\r";
}

bool FillArea(int area, const std::string& texts_folder)
{
    for (int n = 0; n < kMails; ++n) {
        core::MailHeader h;
        h.subject.Set("Subject " + std::to_string(n));
        h.from.Set("Sender " + std::to_string(n % 700));
        h.to.Set("All");
        h.date.Set("07 Dec 26  12:30:00");
        h.status = core::kMailRead;
        const std::string text = MailText(n);
        if (core::DbAddMail(area, h, text) != core::AREADB_OK)
            return false;
        std::ofstream(texts_folder + "/" + std::to_string(n) + ".txt", std::ios::binary) << text;
    }
    core::DbFlushFiles();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root =
        argc > 1 ? argv[1]
                 : (std::filesystem::temp_directory_path() / ("save_to_one_file_bench." + std::to_string(::getpid())))
                       .string();
    const std::string texts = root + "/texts";
    std::filesystem::create_directories(root + "/MsgBase");
    std::filesystem::create_directories(texts);
    std::filesystem::current_path(root);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
    core::SetProfileFileName(root + "/vesk.ini");
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
    core::LoadBasePaths(root);
    int area = -1;
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK ||
        core::DbGetAreaHandle("BENCH.SAVE", area, true, nullptr) != core::AREADB_OK || !FillArea(area, texts)) {
        std::fprintf(stderr, "cannot make the message base in %s\n", root.c_str());
        return 1;
    }

    // cat of the texts into one file.
    std::vector<std::string> argv_cat = {"sh", "-c", "cat \"$@\" > " + root + "/cat.txt", "cat"};
    for (int n = 0; n < kMails; ++n)
        argv_cat.push_back(texts + "/" + std::to_string(n) + ".txt");
    auto start = Clock::now();
    const auto cat = testsupport::RunPeer(argv_cat);
    const double cat_seconds = Seconds(start);
    if (cat.exit_code != 0) {
        std::fprintf(stderr, "cat failed: %s\n", cat.output.c_str());
        return 1;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!platform::ui::InitializeQtUi(argc, argv)) {
        std::fprintf(stderr, "the Qt backend did not start\n");
        return 1;
    }
    platform::ui::testing::SetManualTimers(true);
    double save_seconds = 0;
    int result = 0;
    {
        reader::CMainReaderDlg window({"nosplash"});
        platform::ui::testing::ExpectDialog(reader::CMainReaderDlg::kDialogKey, [&](platform::ui::Dialog& d) {
            auto& w = static_cast<reader::CMainReaderDlg&>(d);
            w.SelectAreaByIndex(area);
            std::vector<int> all(static_cast<std::size_t>(w.RowCount()));
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<int>(i);
            w.SetSelectedRows(all);
            platform::ui::testing::QueueFileAnswer(root + "/saved.txt");
            const auto t = Clock::now();
            reader::RunBulkCommand(w, reader::BulkAction::SaveToOneFile);
            save_seconds = Seconds(t);
            if (all.size() != static_cast<std::size_t>(kMails))
                result = 1;
            w.SendCommand(reader::ctl::kExit);
        });
        (void)window.DoModal();
    }
    platform::ui::ShutdownUi();
    const auto grep = testsupport::RunPeer({"grep", "-c", "^AREA: ", root + "/saved.txt"});
    std::printf("save_to_one_file_bench: %d mails, %s AREA lines | save to one file %.3f s (%.0f mails/s) | "
                "cat of the texts %.3f s | save / cat %.1f\n",
                kMails, grep.output.substr(0, grep.output.find('\n')).c_str(), save_seconds, kMails / save_seconds,
                cat_seconds, save_seconds / cat_seconds);
    if (argc <= 1)
        std::filesystem::remove_all(root);
    return result;
}
