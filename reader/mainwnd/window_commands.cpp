#include "reader/mainwnd/window_commands.h"

#include <string>

#include "core/settings/profile_settings.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/list_box.h"
#include "reader/about/about_dlg.h"
#include "reader/commands/file_request_from_mail.h"
#include "reader/commands/mail_flag_commands.h"
#include "reader/commands/reader_navigation.h"
#include "reader/commands/writing_commands.h"
#include "reader/editor/message_editor_service.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/menus/context_menus.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/search/search_service.h"

namespace reader {

namespace ui = platform::ui;

namespace {

// Commands of the window's table that no control has.
enum WindowCommand : int {
    kNextUnread = 119,
    kNextReply = 120,
    kRepliedTo = 121,
    kPreviousAnswer = 122,
    kOpenFileRequests = 124,
    kBadTransfers = 128,
    kOemAnsi = 129,
    kSaveOrigin = 132,
    kMarkSelectedDeleted = 133,
    kCopySender = 112,
    kCopyRecipient = 113,
    kCopySubject = 114,
    kDeliveryTime = 115,
    kStructured = 111,
    kStructuredMenu = 1613,
    kAnswerElsewhere = 1615,
    kSenderInfo = 1049,
    kRecipientInfo = 1050,
    kLastSplit = 1051,
    kAreaSelectionSecond = 1068,
    kSimpleSearchByKey = 1161,
    kKeepMail = 1167,
    kToggleAttributes = 1171,
    kToggleHiddenLines = 1172,
    kNextSearchResult = 1173,
    kToggleDeleted = 1174,
    kCarbonOriginal = 1178,
    kUserMarks = 1612,
    kFilterDialog = 57690,
};

bool EditorBuilt()
{
    return MessageEditor().Available();
}

}  // namespace

void AddWindowCommands(CMainReaderDlg& w)
{
    MainWindowCommands& c = w.Commands();
    MailReader& reader = w.Reader();
    const auto offers = [](core::DialogRegistry& (*registry)(), const char* key) {
        return [registry, key] { return registry().Offers(key); };
    };
    const auto searches = [](SearchPart part) { return [part] { return Search().Offers(part); }; };

    // Moving through the area.
    c.Add(kNextUnread, [&w] { NextUnread(w); });
    c.Add(kNextReply, [&w] { NavigateReplies(w, ReplyStep::NextReply); });
    c.Add(kRepliedTo, [&w] { NavigateReplies(w, ReplyStep::RepliedTo); });
    c.Add(kPreviousAnswer, [&w] { NavigateReplies(w, ReplyStep::PreviousSibling); });
    for (const int caption : {static_cast<int>(ctl::kAreaCaption), static_cast<int>(ctl::kMailCounter),
                              static_cast<int>(kAreaSelectionSecond)})
        c.Add(caption, [&reader] { (void)reader.OpenAreaSelection(kAreaSelectDropDown); });

    // Writing: a new mail on the answer button and Ins, answers on the others.
    c.Add(
        ctl::kAnswer, [&w] { CreateNewMail(w); }, EditorBuilt);
    c.Add(
        ctl::kAnswerOriginal, [&w] { AnswerAsQuote(w); }, EditorBuilt);
    c.Add(
        ctl::kAreaSelection, [&w] { QuoteToAnotherArea(w); }, EditorBuilt);
    c.Add(
        kAnswerElsewhere, [&w] { AnswerOrChange(w); }, EditorBuilt);

    // The display.
    for (const int id : {static_cast<int>(kStructured), static_cast<int>(kStructuredMenu)})
        c.Add(id, [&w] { ToggleStructuredDisplay(w); });
    c.Add(ctl::kFilter, [&w] { OnFilterButton(w, w.GetCheck(ctl::kFilter) != 0); });
    c.Add(kOemAnsi, [&w] { ToggleOemView(w); });
    c.Add(kToggleAttributes, [&w] { w.Click(ctl::kAttributes); });
    c.Add(kToggleHiddenLines, [&w] { w.Click(ctl::kHiddenLines); });
    c.Add(kToggleDeleted, [&w] { w.Click(ctl::kDeleted); });
    c.Add(kLastSplit, [&w] {
        if (const int command = ScaleCommandId(w.Layout().LastSplit()))
            w.SendCommand(command);
    });

    // The shown mail and its flags.
    c.Add(kSaveOrigin, [&w] { SaveOrigin(w); });
    c.Add(kCopySender, [&w] { CopyHeaderField(w, HeaderField::Sender); });
    c.Add(kCopyRecipient, [&w] { CopyHeaderField(w, HeaderField::Recipient); });
    c.Add(kCopySubject, [&w] { CopyHeaderField(w, HeaderField::Subject); });
    c.Add(kDeliveryTime, [&w] { ShowDeliveryTime(w); });
    c.Add(kKeepMail, [&w] { KeepShownMail(w); });
    c.Add(kMarkSelectedDeleted, [&w] { ToggleDeleteMark(w); });
    c.Add(kUserMarks, [&w] { ToggleUserMarks(w); });
    c.Add(
        kSenderInfo, [&w] { ShowAddressInfo(w, false); }, offers(MailOperationDialogs, kAddressInfo));
    c.Add(
        kRecipientInfo, [&w] { ShowAddressInfo(w, true); }, offers(MailOperationDialogs, kAddressInfo));
    c.Add(
        kCarbonOriginal, [] { (void)PreferenceDialogs().Run(reader::kFindCarbonOriginal); },
        offers(PreferenceDialogs, reader::kFindCarbonOriginal));
    c.Add(
        ctl::kTextList, [&w] { OnTextLineDoubleClick(w, ui::ListBox(w, ctl::kTextList).CurSel()); },
        ui::Notify::DoubleClicked);

    // Searching and filtering.
    c.Add(
        ctl::kSearch, [] { Search().ShowSimpleSearch(false); }, searches(SearchPart::SimpleSearch));
    c.Add(
        kSimpleSearchByKey, [] { Search().ShowSimpleSearch(true); }, searches(SearchPart::SimpleSearch));
    c.Add(
        kNextSearchResult, [] { Search().ShowNextResult(); }, searches(SearchPart::ExtendedSearch));
    c.Add(
        kFilterDialog,
        [&w] {
            if (Search().RunDisplayFilter())
                w.UpdateDisplay();
        },
        searches(SearchPart::DisplayFilter));

    // File requests and the mailer's lists.
    c.Add(
        ctl::kFileRequest, [&w] { FileRequestFromMail(w); }, offers(mailer::MailerDialogs, mailer::kFileRequestSelect));
    c.Add(
        kOpenFileRequests, [] { OpenFileRequests(); }, offers(mailer::MailerDialogs, mailer::kFileRequest));
    c.Add(
        kBadTransfers, [] { (void)mailer::MailerDialogs().Run(mailer::kBadTransfers); },
        offers(mailer::MailerDialogs, mailer::kBadTransfers));

    // The About box of the system menu.
    c.Add(kAboutSysCommand, [&w] { RunAboutBox(&w); });

    // The second commands of the toolbar buttons: a right click runs them at once.
    for (const ButtonRightClick& b : ButtonRightClicks()) {
        if (b.user_script > 0) {
            const int n = b.user_script;
            c.Add(
                b.button,
                [n] {
                    const std::string script =
                        core::ProfileGetString(core::ProfileSection::Scripts, "User" + std::to_string(n), "");
                    (void)mailproc::MailProcessingDialogs().Run(mailproc::kScriptEditor, {0, {script}});
                },
                ui::Notify::RightClicked);
        } else {
            const int command = b.command;
            c.Add(
                b.button, [&c, command] { (void)c.Run(command); }, ui::Notify::RightClicked);
        }
    }
    c.Add(
        ctl::kPreviousMail, [&reader] { reader.PreviousArea(); }, ui::Notify::RightClicked);
    c.Add(
        ctl::kNextMail, [&reader] { reader.NextArea(); }, ui::Notify::RightClicked);
}

}  // namespace reader
