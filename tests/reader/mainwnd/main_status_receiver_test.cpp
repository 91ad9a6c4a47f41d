// The status receiver of the run on its own: installed, it carries the commands of a worker to the windows on
// the user-interface thread; closed or gone, it is no longer installed and takes nothing.
#include "reader/mainwnd/main_status_receiver.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "core/logs/status_channel.h"
#include "platform/ui/application.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_window_services.h"
#include "tests/reader/mainwnd/fake_services.h"

namespace {

namespace ui = platform::ui;
using namespace mainwnd_test;

TEST(MainStatusReceiver, CarriesAWorkersCommandsToTheWindowsWhileInstalled)
{
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::SetUiThread();
    Log log;
    FakeMailer mailer(log);
    FakeStatusWindow tosser(log, "tosser"), purge(log, "purge"), nodelist(log, "nodelist");
    reader::MainWindowServices services;
    services.mailer = &mailer;
    services.tosser_window = &tosser;
    services.purge_window = &purge;
    services.nodelist_window = &nodelist;
    {
        reader::MainStatusReceiver receiver(services);
        EXPECT_EQ(core::GetStatusReceiver(), nullptr);
        receiver.Install();
        EXPECT_EQ(core::GetStatusReceiver(), &receiver);
        std::thread worker([] {
            core::PostStatusCommand("TOSSER_ADD_LISTBOX Tossing 1234abcd.pkt");
            core::PostStatusCommand("TOSSER_PROZ 5 40");
            core::PostStatusCommand("MAILER_ADD_LISTBOX Calling 2:5020/1");
            core::PostStatusCommand("PAL Purged RU.FIDO");
            core::PostStatusCommand("NL_ADD_LISTBOX Compiling NODELIST.123");
            core::PostStatusCommand("UPDATE_MAILER");
        });
        worker.join();
        EXPECT_TRUE(log.calls.empty());  // nothing of a window was touched on the worker's thread
        ui::ProcessPendingCalls();
        EXPECT_EQ(log.calls, (std::vector<std::string>{
                                 "tosser.AddLine Tossing 1234abcd.pkt", "mailer.AddListLine Calling 2:5020/1",
                                 "purge.AddLine Purged RU.FIDO", "nodelist.AddLine Compiling NODELIST.123",
                                 "tosser.SetProgress 5 40", "mailer.RefreshStatus"}));
        receiver.Close();
        EXPECT_EQ(core::GetStatusReceiver(), nullptr);
        EXPECT_EQ(receiver.OnStatusCommand("UPDATE_TOSSER"), 1);  // known, but dropped
        ui::ProcessPendingCalls();
        EXPECT_EQ(log.calls.size(), 6u);
        receiver.Install();
    }
    // An installed receiver that goes away takes itself out.
    EXPECT_EQ(core::GetStatusReceiver(), nullptr);
    EXPECT_EQ(core::PostStatusCommand("UPDATE_TOSSER"), 0);
}

}  // namespace
