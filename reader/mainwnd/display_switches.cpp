#include "reader/mainwnd/display_switches.h"

#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/dialog.h"
#include "reader/mainwnd/mail_reader.h"
#include "reader/mainwnd/reader_layout.h"

namespace reader {

void ApplyDisplaySwitches(platform::ui::Dialog& window)
{
    const core::EditorSettings editor = core::CurrentEditorSettings();
    window.SetCheck(ctl::kAttributes, editor.show_attributes ? 1 : 0);
    window.SetCheck(ctl::kHiddenLines, (editor.show_seen_by || editor.show_kludges) ? 1 : 0);
    window.SetCheck(ctl::kDeleted, editor.hide_deleted ? 0 : 1);
}

void OnDisplaySwitch(platform::ui::Dialog& window, MailReader& reader, int control_id)
{
    using core::ProfileSection;
    const bool pressed = window.GetCheck(control_id) != 0;
    core::EditorSettings editor = core::CurrentEditorSettings();
    if (control_id == ctl::kDeleted) {
        // Pressed: deleted mails are shown.
        editor.hide_deleted = pressed ? 0 : 1;
        core::ProfileWriteInt(ProfileSection::Editor, "HideDeleted", editor.hide_deleted, false);
        core::SetEditorSettings(editor);
        reader.UpdateDisplay();
        return;
    }
    if (control_id == ctl::kAttributes) {
        editor.show_attributes = pressed ? 1 : 0;
        core::ProfileWriteInt(ProfileSection::Editor, "ShowAttributes", editor.show_attributes, false);
    } else {
        // Pressed: SEEN-BY and kludge lines are shown.
        editor.show_seen_by = editor.show_kludges = pressed ? 1 : 0;
        core::ProfileWriteInt(ProfileSection::Editor, "HideSeenBy", pressed ? 0 : 1, false);
        core::ProfileWriteInt(ProfileSection::Editor, "HideTags", pressed ? 0 : 1, false);
    }
    core::SetEditorSettings(editor);
    // Shown again at once, even while Ctrl is held (a key of the command table).
    MailReader::KeyModsScope no_mods(reader, 0);
    reader.ShowSelectedNow();
}

}  // namespace reader
