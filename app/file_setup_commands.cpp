// The commands of the menus File and Setup.
#include <memory>
#include <string>

#include "app/application_menus.h"
#include "app/subject_share_commands.h"
#include "core/catalog/show_message.h"
#include "core/dialogs/log_options_dlg.h"
#include "core/mail/reader_state.h"
#include "core/settings/profile_settings.h"
#include "core/setup/aka_cfg_dlg.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/setup/boss_cfg_dlg.h"
#include "core/setup/station_cfg_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailproc/bundles/packer_cfg_dlg.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/message_box.h"
#include "reader/commands/font_commands.h"
#include "reader/commands/mail_export.h"
#include "reader/editor/message_editor_service.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/auto_save.h"

namespace app {

namespace {

constexpr int kYes = 6;
// The address book's prefill texts are buffers of 99 characters with their NUL.
constexpr std::size_t kPrefillLength = 98;

template <class DialogClass> void RunSetupDialog(reader::CMainReaderDlg& window)
{
    DialogClass dialog;
    (void)dialog.DoModal();
    window.FocusMainWindow();
}

std::string Prefill(std::string text)
{
    if (text.size() > kPrefillLength)
        text.resize(kPrefillLength);
    return text;
}

// The address book with the two prefill texts.
void CaptureAddress(reader::CMainReaderDlg& window, bool sender)
{
    const reader::ShownFields fields = window.Fields();
    std::string name = sender ? fields.sender : fields.recipient;
    std::string address;
    if (sender)
        address = fields.sender_address;
    else if (core::CurrentArea().area_index == 0)
        address = fields.recipient_address;
    (void)reader::EditorDialogs().Run(reader::kAddressBook, {0, {Prefill(name), Prefill(address)}});
    window.FocusMainWindow();
}

// "Reset dialog box positions to default": the section Dialogs emptied but for the main window's place.
void ResetDialogPositions(reader::CMainReaderDlg& window)
{
    if (core::ShowMessage("DN_REARESDLGPOS") != kYes)
        return;
    const std::string main_place =
        core::ProfileGetString(core::ProfileSection::Dialogs, reader::CMainReaderDlg::kDialogKey, "");
    core::ProfileClearSection(core::ProfileSection::Dialogs);
    if (!main_place.empty())
        core::ProfileWriteString(core::ProfileSection::Dialogs, reader::CMainReaderDlg::kDialogKey, main_place, false);
    window.FocusMainWindow();
}

// Re-shows the mail when a preference dialog took its settings.
void Reshow(reader::CMainReaderDlg& window)
{
    window.ReshowMail();
}

}  // namespace

void AddFileCommands(ApplicationTable& t)
{
    reader::MainWindowCommands& c = t.commands;
    reader::CMainReaderDlg& w = t.window;
    c.AddApplication(32808, [&w] {
        w.ReshowMail();
        w.SelectAllTextLines();
    });
    c.AddApplication(57634, [&w] { reader::CopySelection(w); });
    c.AddApplication(32809, [&w] { reader::CopyMail(w); });
    c.AddApplication(32830, [&w] { reader::SaveMailToFile(w, false); });
    // Save the selected lines of the mail text: no menu item, only the keyboard.
    c.AddApplication(32999, [&w] { reader::SaveMailToFile(w, true); });
    c.AddApplication(32852, [&w] {
        (void)w.AutoSave();
        w.FocusMainWindow();
    });
    c.AddApplication(
        32933,
        [&w] {
            reader::SetUserAutoSaveTag("");
            if (reader::MailOperationDialogs().Run(reader::kChooseAutoSaveArea) == platform::ui::kIdOk)
                (void)w.AutoSave();
            w.FocusMainWindow();
        },
        [] { return reader::MailOperationDialogs().Offers(reader::kChooseAutoSaveArea); });
    const auto address_book = [] { return reader::EditorDialogs().Offers(reader::kAddressBook); };
    c.AddApplication(
        32899, [&w] { CaptureAddress(w, true); }, address_book);
    c.AddApplication(
        32900, [&w] { CaptureAddress(w, false); }, address_book);
    c.AddApplication(32831, [&w] { (void)reader::PrintCurrentMail(w); });
    AddDialogCommand(t, {32883, reader::PreferenceDialogs, reader::kPrintSetup});
    c.AddApplication(32771, [&w] { w.ExitCommand(); });
}

void AddSetupCommands(ApplicationTable& t)
{
    reader::MainWindowCommands& c = t.commands;
    reader::CMainReaderDlg& w = t.window;
    // The station and its bosses.
    c.AddApplication(32791, [&w] { RunSetupDialog<core::CStationCfgDlg>(w); });
    c.AddApplication(32795, [&w] { RunSetupDialog<core::CBossCfgDlg>(w); });
    c.AddApplication(32794, [&w] { RunSetupDialog<mailproc::CPackerCfgDlg>(w); });
    c.AddApplication(32837, [&w] { RunSetupDialog<core::CAkaCfgDlg>(w); });
    // The lines.
    AddDialogCommand(t, {32793, mailer::MailerDialogs, mailer::kModemSetup, 0});
    c.AddApplication(
        32872,
        // Asked until it is answered Yes once in the run (the table lives as long as the window).
        [&w, confirmed = std::make_shared<bool>(false)] {
            if (!*confirmed) {
                if (core::ShowMessage("DN_TDIONIHTM") != kYes)
                    return;
                *confirmed = true;
            }
            (void)mailer::MailerDialogs().Run(mailer::kModemSetup, {1, {}});
            w.FocusMainWindow();
        },
        [] { return mailer::MailerDialogs().Offers(mailer::kModemSetup); });
    AddDialogCommand(t, {32864, mailer::MailerDialogs, mailer::kIsdnSetup});
    AddDialogCommand(t, {32818, mailer::MailerDialogs, mailer::kDialTimeouts});
    // The reader's display.
    AddDialogCommand(t, {32836, reader::PreferenceDialogs, reader::kColourSetup, 0, [](reader::CMainReaderDlg& window) {
                             window.ReshowMail();
                             if (window.ToolbarShown())
                                 window.Layout().LayoutWindow(false);
                         }});
    AddDialogCommand(t, {32901, reader::PreferenceDialogs, reader::kSubjectAdjust});
    for (const SubjectShareCommand& share : kSubjectShareCommands) {
        const int id = share.command_id;
        c.AddApplication(id,
                         [&w, id] { (void)OnSubjectShareCommand(id, w, [&w](int percent) { w.SetScale(percent); }); });
    }
    c.AddApplication(32962, [&w] { ResetDialogPositions(w); });
    // Fonts.
    struct FontCommand
    {
        int id;
        reader::ReaderFont font;
    };
    for (const FontCommand f :
         {FontCommand{32983, reader::ReaderFont::Subjects}, FontCommand{33023, reader::ReaderFont::AnsiText},
          FontCommand{33024, reader::ReaderFont::OemText}, FontCommand{32932, reader::ReaderFont::Editor},
          FontCommand{32973, reader::ReaderFont::Labels}, FontCommand{32974, reader::ReaderFont::Fields}})
        c.AddApplication(f.id, [&w, f] { (void)reader::ChooseReaderFont(w, f.font); });
    // Writing mails.
    AddDialogCommand(t, {32810, reader::EditorDialogs, reader::kMailTemplates});
    AddDialogCommand(t, {32874, reader::EditorDialogs, reader::kTextImport});
    AddDialogCommand(t, {32873, reader::EditorDialogs, reader::kTypingReplacements});
    AddDialogCommand(t, {32845, reader::PreferenceDialogs, reader::kCharConversion});
    AddDialogCommand(t, {33015, reader::PreferenceDialogs, reader::kKludgeSetup, 0, Reshow});
    AddDialogCommand(t, {33016, reader::PreferenceDialogs, reader::kMailViewSetup, 0, Reshow});
    AddDialogCommand(t, {32819, reader::PreferenceDialogs, reader::kCarbonCopySetup});
    AddDialogCommand(t, {32849, mailer::MailerDialogs, mailer::kTrashcanFilter});
    // Areas, nodelists, TIC echoes, the address book.
    c.AddApplication(32797, [&w] { RunSetupDialog<core::CAreaCfgDlg>(w); });
    AddDialogCommand(t, {32796, mailproc::MailProcessingDialogs, mailproc::kNodelistSetup});
    AddDialogCommand(t, {32912, mailproc::MailProcessingDialogs, mailproc::kTicSetup});
    AddDialogCommand(t, {32964, reader::EditorDialogs, reader::kAddressBook});
    // Multimedia, sounds, the floating toolbar, events, logs, costs and the rest.
    AddDialogCommand(t, {32897, reader::PreferenceDialogs, reader::kMultimediaSetup});
    AddDialogCommand(t, {32898, reader::PreferenceDialogs, reader::kMultimediaElements, 1});
    AddDialogCommand(t, {32802, mailer::MailerDialogs, mailer::kSoundSetup});
    AddDialogCommand(t, {33025, reader::PreferenceDialogs, reader::kFloatingBarSetup});
    AddDialogCommand(t, {32870, mailproc::MailProcessingDialogs, mailproc::kEventManager, 0});
    c.AddApplication(32833, [&w] { RunSetupDialog<core::CLogOptionsDlg>(w); });
    AddDialogCommand(t, {32923, mailer::MailerDialogs, mailer::kCostUsers});
    AddDialogCommand(t, {32826, reader::PreferenceDialogs, reader::kOtherSetup});
}

}  // namespace app
