#include "reader/mainwnd/reader_keys.h"

#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/input.h"
#include "reader/mainwnd/mail_reader.h"
#include "reader/mainwnd/reader_layout.h"

namespace reader {

namespace ui = platform::ui;

namespace {

// The step to the next mail on the last line: nothing with Ctrl held; else the area selection, when
// `LastAreaSelection` is on.
void LastMailStep(MailReader& reader, bool ctrl)
{
    if (ctrl)
        return;
    if (core::ProfileGetInt(core::ProfileSection::Common, "LastAreaSelection", 1) != 0)
        reader.OpenAreaSelection(0);
}

void MoveSelection(MailReader& reader, int delta)
{
    if (reader.Subjects().MoveSelection(delta))
        reader.OnSelectionChanged();
}

}  // namespace

bool IsReaderList(int id)
{
    return id == ctl::kSubjectList || id == ctl::kSideList || id == ctl::kTextList;
}

bool HandleReaderListKey(MailReader& reader, const ui::KeyEvent& event)
{
    MailReader::KeyModsScope mods(reader, event.mods);
    const bool ctrl = (event.mods & ui::mod::Ctrl) != 0;
    const bool shift = (event.mods & ui::mod::Shift) != 0;
    if (event.mods & ui::mod::Alt)
        return false;
    // The alternative mode: Up and Down scroll the text, Left and Right step through the mails.
    const bool alt_arrows = core::CurrentEditorSettings().golded_comp != 0;
    const bool on_subjects = event.control_id != ctl::kTextList;
    const bool text_arrow = alt_arrows ? (event.key == ui::key::Up || event.key == ui::key::Down)
                                       : (event.key == ui::key::Left || event.key == ui::key::Right);
    const bool back_arrow = event.key == (alt_arrows ? ui::key::Left : ui::key::Up);
    const bool next_arrow = event.key == (alt_arrows ? ui::key::Right : ui::key::Down);
    ShownMail& mail = reader.Mail();
    SubjectList& subjects = reader.Subjects();
    if (text_arrow && !shift) {
        mail.Scroll(event.key == ui::key::Up || event.key == ui::key::Left ? -1 : 1);
        return true;
    }
    if (!on_subjects)
        return false;
    switch (event.key) {
    case ui::key::PageUp:
    case ui::key::PageDown: {
        const int sign = event.key == ui::key::PageUp ? -1 : 1;
        if (ctrl || shift)
            MoveSelection(reader, sign * subjects.VisibleRows());
        else
            mail.Scroll(sign * mail.VisibleLines());
        return true;
    }
    case ui::key::Home:
    case ui::key::End: {
        const bool home = event.key == ui::key::Home;
        if (ctrl || shift)
            MoveSelection(reader, home ? -subjects.Count() : subjects.Count());
        else
            mail.SetTop(home ? 0 : mail.Lines().GetCount() - 1);
        return true;
    }
    default: break;
    }
    if (shift)
        return false;
    if (back_arrow) {
        MoveSelection(reader, -1);
        return true;
    }
    if (next_arrow) {
        const int row = subjects.CurrentRow();
        if (row >= 0 && row == subjects.Count() - 1)
            LastMailStep(reader, ctrl);
        else
            MoveSelection(reader, 1);
        return true;
    }
    return false;
}

}  // namespace reader
