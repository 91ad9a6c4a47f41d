// The commands of the menus Incoming calls, Service, Window and ?.
#include <string>

#include "app/application_menus.h"
#include "core/catalog/show_message.h"
#include "core/dialogs/log_view_dlg.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/mail/reader_state.h"
#include "core/settings/base_paths.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"
#include "platform/win/help.h"
#include "reader/about/about_dlg.h"
#include "reader/commands/file_request_from_mail.h"
#include "reader/commands/mail_export.h"
#include "reader/commands/mail_text_forms.h"
#include "reader/commands/outbound_view.h"
#include "reader/commands/reader_navigation.h"
#include "reader/commands/url_scan.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/prefs/preference_dialogs.h"

namespace app {

namespace {

// The page on FidoNet in BasePath; its name is the station's own, in Cyrillic but for a Latin first letter.
constexpr const char* kFidonetInfoPage = "Hаставление.htm";
// The help topics of the menu ?.
constexpr int kMainScreenTopic = 7;
constexpr int kFidoLanguageTopic = 103;
constexpr int kDictionaryTopic = 156;

// Execute any script: the open-file dialog, then the script on the script thread.
void ExecuteAnyScript(reader::CMainReaderDlg& window)
{
    mailproc::ScriptRunnerService& scripts = *window.Services().scripts;
    if (scripts.Running()) {
        core::ShowMessage("E_ALRRASF");
        return;
    }
    platform::ui::FileDialogRequest request;
    request.filter = "Vesk Script Files (*.vks)|*.vks|All Files (*.*)|*.*||";
    request.default_ext = "vks";
    const std::string folder = platform::win::GetCurrentDirectory();
    const std::optional<std::string> chosen = platform::ui::RunFileDialog(request, &window);
    (void)platform::win::SetCurrentDirectory(folder);
    if (!chosen)
        return;
    (void)window.StartScript(*chosen);
    window.FocusMainWindow();
}

void ShowJobWindow(mailproc::JobStatusWindow* job_window)
{
    if (platform::ui::Dialog* shown = job_window->Window())
        shown->ShowWindow(true);
    else
        job_window->ToggleWindow();  // the stand-in says there is none
}

void OpenFidonetInfo(reader::CMainReaderDlg& window)
{
    if (!platform::win::OpenDesktopDocument(core::BasePath(), kFidonetInfoPage))
        window.Status().Show(core::LangText3("Die Seite über FidoNet ist nicht installiert",
                                             "The page about FidoNet is not installed",
                                             "Страница о Фидонете не установлена"));
}

}  // namespace

void AddStationCommands(ApplicationTable& t)
{
    reader::MainWindowCommands& c = t.commands;
    reader::CMainReaderDlg& w = t.window;
    const reader::MainWindowServices& s = w.Services();
    const auto listener = [&s] { return s.listener->Available(); };

    // Incoming calls.
    AddDialogCommand(t, {32889, mailer::MailerDialogs, mailer::kIncomingTimes});
    AddDialogCommand(t, {32891, mailer::MailerDialogs, mailer::kRingCount});
    AddDialogCommand(t, {32902, mailer::MailerDialogs, mailer::kRequestPaths});
    AddDialogCommand(t, {32903, mailer::MailerDialogs, mailer::kMagicNames});
    AddDialogCommand(t, {32928, mailer::MailerDialogs, mailer::kFaxSetup});
    c.AddApplication(
        32930,
        [&s] {
            s.listener->RequestLocalLogin();
            core::MailerLogLine(core::LangText2("Requesting BBS Local Login", "Локальный вход на BBS"));
        },
        listener);
    AddDialogCommand(t, {32936, mailer::MailerDialogs, mailer::kBbsMain});
    AddDialogCommand(t, {32935, mailer::MailerDialogs, mailer::kBbsGroups});
    AddDialogCommand(t, {32937, mailer::MailerDialogs, mailer::kBbsUsers});
    AddDialogCommand(t, {32939, mailer::MailerDialogs, mailer::kBbsAreas});
    c.AddApplication(
        33020, [&s] { s.listener->AcceptCall(1); }, listener);
    c.AddApplication(
        33021, [&s] { s.listener->AcceptCall(2); }, listener);
    AddDialogCommand(t, {32904, mailer::MailerDialogs, mailer::kRemoteSetup});

    // Service: the jobs.
    c.AddApplication(32844, [&s] {
        if (s.mailer->MailerBusy())
            core::ShowMessage("W_MAIGAK");
        else
            s.mailer->RescanQueue();
    });
    c.AddApplication(33008, [&s] { s.mailer->StartMailer(); });
    c.AddApplication(33009, [&s] { s.jobs->StartTosser(); });
    c.AddApplication(33011, [&s] { s.jobs->StartPurger(); });
    c.AddApplication(33010, [&s] { ShowJobWindow(s.nodelist_window); });
    // File requests and polls.
    c.AddApplication(
        32812, [] { reader::OpenFileRequests(); }, [] { return mailer::MailerDialogs().Offers(mailer::kFileRequest); });
    c.AddApplication(
        32862, [&w] { reader::FileRequestFromMail(w); },
        [] { return mailer::MailerDialogs().Offers(mailer::kFileRequestSelect); });
    c.AddApplication(
        32934,
        [&w, &s] {
            // The queue is rescanned whatever the dialog's result.
            (void)mailer::MailerDialogs().Run(mailer::kManualPoll);
            s.mailer->RescanQueue();
            w.FocusMainWindow();
        },
        [] { return mailer::MailerDialogs().Offers(mailer::kManualPoll); });
    AddDialogCommand(t, {32913, mailproc::MailProcessingDialogs, mailproc::kHatchFile});
    AddDialogCommand(t, {32820, mailproc::MailProcessingDialogs, mailproc::kEchoListRequest});
    c.AddApplication(
        33004,
        [&w] {
            // The request starts with the tags of the lines selected in the shown mail.
            const std::string selected = reader::SelectedLinesText(reader::CurrentShownText(w));
            if (mailproc::MailProcessingDialogs().Run(mailproc::kAreafixNetmail, {0, {selected}}) ==
                    platform::ui::kIdOk &&
                core::CurrentArea().area_index == 0)
                w.UpdateDisplay();
            w.FocusMainWindow();
        },
        [] { return mailproc::MailProcessingDialogs().Offers(mailproc::kAreafixNetmail); });
    // Scripts and events.
    AddDialogCommand(t, {32815, mailproc::MailProcessingDialogs, mailproc::kScriptEditor});
    const auto scripts = [&s] { return s.scripts->Available(); };
    const int script_commands[] = {32857, 32858, 32859, 32860, 32997};
    for (int n = 1; n <= 5; ++n) {
        c.AddApplication(
            script_commands[n - 1],
            [&w, n] {
                (void)w.StartUserScript("User", n);
                w.FocusMainWindow();
            },
            scripts);
    }
    c.AddApplication(
        32876, [&w] { ExecuteAnyScript(w); }, scripts);
    c.AddApplication(
        32841,
        [&w] {
            w.StopScript();
            w.FocusMainWindow();
        },
        scripts);
    c.AddApplication(
        32875, [&s] { s.events->AbortCurrentEvent(); }, [&s] { return s.events->Available(); });
    c.AddApplication(
        32918, [&w] { reader::StartBrowser(w); },
        [] { return mailer::MailerDialogs().Offers(mailer::kExternalBrowser); });

    // Window.
    c.AddApplication(32977, [&s] { s.mailer->ToggleWindow(); });
    c.AddApplication(32978, [&s] { s.tosser_window->ToggleWindow(); });
    c.AddApplication(32976, [&s] { s.purge_window->ToggleWindow(); });
    c.AddApplication(32980, [&s] { s.nodelist_window->ToggleWindow(); });
    c.AddApplication(32981, [&w] { w.ToggleToolbar(); });
    c.AddApplication(
        32961,
        [&w] {
            (void)reader::PreferenceDialogs().Run(reader::kFloatingToolbar);
            w.FocusMainWindow();
        },
        [] { return reader::PreferenceDialogs().Offers(reader::kFloatingToolbar); });
    c.AddApplication(
        32847, [&w, &s] { reader::ViewOutbound(w, *s.mailer); },
        [] { return mailer::MailerDialogs().Offers(mailer::kOutboundView); });
    AddDialogCommand(t, {32970, reader::MailOperationDialogs, reader::kPresentAgainList});
    c.AddApplication(32832, [&w] {
        core::CLogViewDlg viewer;
        (void)viewer.DoModal();
        w.FocusMainWindow();
    });
    AddDialogCommand(t, {32927, mailer::MailerDialogs, mailer::kCallHistory});
    AddDialogCommand(t, {32822, reader::PreferenceDialogs, reader::kAreaTraffic});
    AddDialogCommand(t, {32924, mailer::MailerDialogs, mailer::kCostAnalysis});
    c.AddApplication(
        32828, [&w] { reader::ShowAddressInfo(w, false); },
        [] { return reader::MailOperationDialogs().Offers(reader::kAddressInfo); });

    // ?
    c.AddApplication(33002, [&w] { w.ShowHelp(reader::CMainReaderDlg::kHelpFinderTopic); });
    c.AddApplication(33012, [&w] { w.ShowHelp(kMainScreenTopic); });
    c.AddApplication(33001, [&w] { OpenFidonetInfo(w); });
    c.AddApplication(33003, [&w] { w.ShowHelp(kFidoLanguageTopic); });
    c.AddApplication(33019, [&w] { w.ShowHelp(kDictionaryTopic); });
    c.AddApplication(32827, [&w] { reader::RunAboutBox(&w); });
    // The framework's help: the context help of the main window.
    c.AddApplication(57670, [&w] { w.ShowHelp(kMainScreenTopic); });
}

}  // namespace app
