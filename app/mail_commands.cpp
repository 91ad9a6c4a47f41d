// The commands of the menu Mails.
#include <string>

#include "app/application_menus.h"
#include "core/dialogs/notices.h"
#include "core/mail/delayed_mail.h"
#include "core/msgbase/mail_access.h"
#include "mailproc/jobs/job_threads_service.h"
#include "reader/commands/bulk_commands.h"
#include "reader/commands/mail_flag_commands.h"
#include "reader/commands/reader_navigation.h"
#include "reader/commands/uu_commands.h"
#include "reader/commands/writing_commands.h"
#include "reader/editor/message_editor_service.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/search/search_service.h"

namespace app {

namespace {

constexpr int kNoticeMs = 400;

// Present Again current mail: the days chosen, then the mail put aside for them.
void PresentAgain()
{
    const int days = reader::MailOperationDialogs().Run(reader::kPresentAgain);
    if (days < 0 || core::DelayMail(days) != 1)
        return;
    if (days == 1) {
        core::ShowNotice3("Presenting again tomorrow", "Wiedervorlage morgen", "Повторно отобразить завтра", kNoticeMs);
        return;
    }
    const std::string n = std::to_string(days);
    core::ShowNotice3("Presenting again in " + n + " days", "Wiedervorlage in " + n + " Tagen",
                      "Повторно отобразить через " + n + " дней", kNoticeMs);
}

}  // namespace

void AddMailCommands(ApplicationTable& t)
{
    reader::MainWindowCommands& c = t.commands;
    reader::CMainReaderDlg& w = t.window;
    const auto editor = [] { return reader::MessageEditor().Available(); };
    const auto searches = [](reader::SearchPart part) { return [part] { return reader::Search().Offers(part); }; };

    // Writing.
    c.AddApplication(
        32863, [&w] { reader::CreateNewMail(w); }, editor);
    c.AddApplication(
        32817, [&w] { reader::ChangeCurrentMail(w); }, editor);
    c.AddApplication(
        32850, [&w] { reader::AnswerAsQuote(w); }, editor);
    c.AddApplication(
        32843, [&w] { reader::AnswerAsNetmail(w); }, editor);
    c.AddApplication(
        32851, [&w] { reader::QuoteToAnotherArea(w); }, editor);
    c.AddApplication(
        32829, [&w] { reader::ForwardMail(w); }, editor);
    AddDialogCommand(t, {32846, reader::MailOperationDialogs, reader::kCrosspost});

    // Finding.
    c.AddApplication(
        33013, [] { reader::Search().ShowSimpleSearch(false); }, searches(reader::SearchPart::SimpleSearch));
    c.AddApplication(
        32926, [] { (void)reader::PreferenceDialogs().Run(reader::kFindCarbonOriginal); },
        [] { return reader::PreferenceDialogs().Offers(reader::kFindCarbonOriginal); });
    c.AddApplication(
        32979, [] { reader::Search().ToggleExtendedSearch(); }, searches(reader::SearchPart::ExtendedSearch));
    for (const int id : {32948, 32949, 32950, 32951, 32952, 32953, 32954, 32955, 32956, 32957, 32958, 32959}) {
        c.AddApplication(id, [&w, id] {
            core::SetMailSortKey(reader::SortKeyOfCommand(id));
            mailproc::JobThreadsService* jobs = w.Services().jobs;
            reader::SortArea(w, false, [jobs] { return jobs->TosserRunning() || jobs->PurgerRunning(); });
        });
    }
    c.AddApplication(
        32838,
        [&w] {
            if (reader::Search().RunDisplayFilter())
                w.UpdateDisplay();
            w.FocusMainWindow();
        },
        searches(reader::SearchPart::DisplayFilter));

    // With all selected or marked mails.
    using reader::BulkAction;
    c.AddApplication(32877, [&w] { reader::RunBulkCommand(w, BulkAction::AutoSave); });
    c.AddApplication(
        32938, [&w] { reader::RunBulkCommand(w, BulkAction::AutoSaveToArea); },
        [] { return reader::MailOperationDialogs().Offers(reader::kChooseAutoSaveArea); });
    c.AddApplication(33014, [&w] { reader::RunBulkCommand(w, BulkAction::SaveToOneFile); });
    c.AddApplication(32878, [&w] { reader::RunBulkCommand(w, BulkAction::ToggleDeleted); });
    c.AddApplication(32879, [&w] { reader::RunBulkCommand(w, BulkAction::MarkRead); });
    c.AddApplication(32882, [&w] { reader::RunBulkCommand(w, BulkAction::ToggleNeverDelete); });
    c.AddApplication(32881, [&w] { reader::RunBulkCommand(w, BulkAction::Print); });
    c.AddApplication(
        32969, [] { PresentAgain(); }, [] { return reader::MailOperationDialogs().Offers(reader::kPresentAgain); });

    // Marks and flags.
    c.AddApplication(32839, [&w] { reader::MarkAllRead(w); });
    c.AddApplication(33017, [&w] { reader::DeleteAllMails(w); });
    c.AddApplication(32941, [&w] { reader::MarkAllAreasRead(w); });
    c.AddApplication(32911, [&w] { reader::ToggleFreeze(w); });
    c.AddApplication(32842, [&w] { reader::KeepShownMail(w); });
    c.AddApplication(33022, [&w] { reader::ToggleDeleteMark(w); });
    c.AddApplication(32919, [&w] { reader::UnmarkAll(w); });

    // UU-decoding, duplicates, ROT13.
    c.AddApplication(32916, [&w] { reader::DecodeSelectedMails(w); });
    c.AddApplication(32914, [&w] { reader::BeginMultipleSelection(w); });
    c.AddApplication(32915, [] { reader::EndMultipleSelection(); });
    c.AddApplication(32887, [&w] { reader::DeleteDupesInArea(w); });
    c.AddApplication(32886, [&w] { reader::DeleteDupesAllAreas(w); });
    c.AddApplication(32884, [&w] { reader::ToggleRot13Display(w); });
}

}  // namespace app
