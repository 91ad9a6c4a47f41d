// The keys of the main window: its accelerators, the function-key scripts, and the navigation keys of its
// lists, which step through the mails on the subject list and scroll the mail text otherwise.
#include "reader/mainwnd/main_reader_dlg.h"

#include <algorithm>

#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/list_box.h"

namespace reader {

namespace ui = platform::ui;

namespace {

// The modifiers of the key being handled, for as long as it is handled.
class KeyModsScope
{
public:
    KeyModsScope(unsigned& slot, unsigned mods) : m_slot(slot), m_old(slot) { m_slot = mods; }
    ~KeyModsScope() { m_slot = m_old; }
    KeyModsScope(const KeyModsScope&) = delete;
    KeyModsScope& operator=(const KeyModsScope&) = delete;

private:
    unsigned& m_slot;
    unsigned m_old;
};

bool IsNavList(int id)
{
    return id == ctl::kSubjectList || id == ctl::kSideList || id == ctl::kTextList;
}

}  // namespace

bool CMainReaderDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    KeyModsScope mods(m_key_mods, event.mods);
    if (Dialog::PreTranslateKey(event))
        return true;
    if (core::HandleFunctionKey(event))
        return true;
    if (!event.down || !IsNavList(event.control_id))
        return false;
    return HandleListKey(event);
}

bool CMainReaderDlg::PreTranslateMouse(const ui::MouseEvent&)
{
    return false;
}

bool CMainReaderDlg::AltArrows() const
{
    return core::CurrentEditorSettings().golded_comp != 0;
}

bool CMainReaderDlg::HandleListKey(const ui::KeyEvent& event)
{
    KeyModsScope mods(m_key_mods, event.mods);
    const bool ctrl = (event.mods & ui::mod::Ctrl) != 0;
    const bool shift = (event.mods & ui::mod::Shift) != 0;
    if (event.mods & ui::mod::Alt)
        return false;
    const bool alt_arrows = AltArrows();
    const bool on_subjects = event.control_id != ctl::kTextList;
    // The arrows that scroll the text, and those that keep their meaning.
    const bool text_arrow = alt_arrows ? (event.key == ui::key::Up || event.key == ui::key::Down)
                                       : (event.key == ui::key::Left || event.key == ui::key::Right);
    const bool back_arrow = event.key == (alt_arrows ? ui::key::Left : ui::key::Up);
    const bool next_arrow = event.key == (alt_arrows ? ui::key::Right : ui::key::Down);
    if (text_arrow && !shift) {
        ScrollText(event.key == ui::key::Up || event.key == ui::key::Left ? -1 : 1);
        return true;
    }
    if (!on_subjects)
        return false;
    const int page = VisibleRows(ctl::kSubjectList);
    switch (event.key) {
    case ui::key::PageUp:
    case ui::key::PageDown: {
        const int sign = event.key == ui::key::PageUp ? -1 : 1;
        if (ctrl || shift)
            MoveSelection(sign * page, ctrl);
        else
            ScrollText(sign * VisibleRows(ctl::kTextList));
        return true;
    }
    case ui::key::Home:
    case ui::key::End: {
        const bool home = event.key == ui::key::Home;
        if (ctrl || shift)
            MoveSelection(home ? -m_model.Count() : m_model.Count(), ctrl);
        else
            SetTextTop(home ? 0 : m_text_lines.GetCount() - 1);
        return true;
    }
    default: break;
    }
    if (shift)
        return false;
    if (back_arrow) {
        MoveSelection(-1, ctrl);
        return true;
    }
    if (next_arrow) {
        if (CurrentRow() >= 0 && CurrentRow() == m_model.Count() - 1)
            LastMailStep(ctrl);
        else
            MoveSelection(1, ctrl);
        return true;
    }
    return false;
}

void CMainReaderDlg::MoveSelection(int delta, bool)
{
    const int lines = m_model.Count();
    if (lines == 0)
        return;
    const int row = CurrentRow();
    const int target = std::clamp(row < 0 ? 0 : row + delta, 0, lines - 1);
    if (target == row)
        return;
    SelectRow(target, true);
}

void CMainReaderDlg::LastMailStep(bool ctrl)
{
    if (ctrl)
        return;
    if (core::ProfileGetInt(core::ProfileSection::Common, "LastAreaSelection", 1) != 0)
        OpenAreaSelection(0);
}

void CMainReaderDlg::SetTextTop(int top)
{
    ui::ListBox text(*this, ctl::kTextList);
    text.SetTopIndex(std::clamp(top, 0, std::max(0, text.Count() - 1)));
}

void CMainReaderDlg::ScrollText(int lines)
{
    SetTextTop(ui::ListBox(*this, ctl::kTextList).TopIndex() + lines);
}

}  // namespace reader
