#include "app/application_commands.h"

#include "app/application_menus.h"
#include "core/mail/reader_state.h"
#include "mailer/bbs/setup/bbs_dialog_registration.h"
#include "mailer/costs/cost_dialog_registration.h"
#include "mailer/fax/fax_notice.h"
#include "mailer/fax/fax_registration.h"
#include "mailer/freq/setup/request_dialog_registration.h"
#include "mailer/freqdlg/file_request_dlg.h"
#include "mailer/freqdlg/freqdlg_registration.h"
#include "mailer/outbound/outbound_dialog_registration.h"
#include "mailer/setup/line_setup_registration.h"
#include "mailer/setup/setup_dialog_registration.h"
#include "mailer/status/mailer_status_window.h"
#include "mailproc/areafix/areafix_dialog_registration.h"
#include "mailproc/areafix/echo_filelist_dlg.h"
#include "mailproc/events/event_dialog_registration.h"
#include "mailproc/nodelist/dialogs/nodelist_dialog_registration.h"
#include "mailproc/scripts/script_dialog_registration.h"
#include "mailproc/tic/tic_dialog_registration.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_thread.h"
#include "reader/areaorder/area_dialog_registration.h"
#include "reader/mailops/change_dest_dlg.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mailops/mail_operation_registration.h"
#include "reader/mainwnd/configuration_lists.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/menus/context_menus.h"
#include "reader/prefs/preference_registration.h"
#include "reader/traffic/traffic_dlg.h"

namespace app {

void AddDialogCommand(ApplicationTable& table, const DialogCommand& command)
{
    reader::CMainReaderDlg& window = table.window;
    table.commands.AddApplication(
        command.id,
        [&window, command] {
            if (command.registry().Run(command.key, {command.number, {}}) == platform::ui::kIdOk && command.on_ok)
                command.on_ok(window);
            window.FocusMainWindow();
        },
        [command] { return command.registry().Offers(command.key); });
}

void AddApplicationCommands(reader::MainWindowCommands& commands, reader::CMainReaderDlg& window)
{
    // The dialogs of other rooms that are built register first, so that their items are not greyed.
    mailproc::RegisterTicDialogs();
    mailer::RegisterBbsDialogs();
    mailproc::RegisterEventDialogs();
    mailproc::RegisterScriptDialogs();
    mailproc::RegisterAreafixDialogs();
    mailproc::RegisterNodelistDialogs([](platform::ui::Point screen, platform::ui::Dialog* picker) {
        (void)reader::ShowContextMenu(reader::ContextMenu::NodelistPicker, screen, picker);
    });
    mailer::RegisterOutboundDialogs();
    mailer::RegisterSetupDialogs();
    mailer::RegisterFaxDialogs();
    // A fax notice shows at once while the main window shows NETMAIL.
    mailer::SetFaxNoticeWrittenHook([&window] {
        platform::ui::PostToUiThread([&window] {
            if (core::CurrentArea().area_index == 0)
                window.UpdateDisplay();
        });
    });
    mailer::RegisterCostDialogs();
    mailer::RegisterRequestDialogs(reader::StartupLists().request_tool);
    mailer::RegisterLineSetupDialogs();
    reader::RegisterMailOperationDialogs([&window] { window.UpdateDisplay(); });
    // A double click on a line of the mailer window's queue changes where that call goes.
    mailer::SetChangeDestinationRunner([](std::string& line) {
        if (reader::MailOperationDialogs().Run(reader::kChangeDest, {0, {line}}) != platform::ui::kIdOk)
            return false;
        line = reader::DestinationLine();
        return true;
    });
    reader::RegisterPreferenceDialogs();
    reader::RegisterAreaOrderDialogs();
    // The echo list's Manual Order button asks for the areas in the area order dialog.
    mailproc::SetAreaOrderRunner([](const std::string&) { return reader::OrderAreasByHand(); });
    reader::RegisterTrafficDialog();
    mailer::RegisterFileRequestDialogs();
    mailer::SetAddressInfoOpener([](const std::string& address) {
        (void)reader::MailOperationDialogs().Run(reader::kAddressInfo, {0, {address}});
    });
    ApplicationTable table{commands, window};
    AddFileCommands(table);
    AddSetupCommands(table);
    AddMailCommands(table);
    AddStationCommands(table);
}

}  // namespace app
