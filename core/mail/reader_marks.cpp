#include "core/mail/reader_marks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/mail/mail_display.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/user_area_order.h"
#include "core/settings/base_paths.h"
#include "core/settings/settings_loaders.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/find_file.h"

namespace core {
namespace {

constexpr int kYes = 6;
constexpr std::size_t kMaxWalkRows = 32767;

struct MarkedWalk
{
    std::vector<int> rows;
    std::size_t next = 0;
};

MarkedWalk& Walk()
{
    static MarkedWalk walk;
    return walk;
}

struct RepliedMail
{
    bool valid = false;
    int area_index = 0;
    int header_number = -1;
};

RepliedMail& Replied()
{
    static RepliedMail replied;
    return replied;
}

char LetterOf(std::uint32_t flags)
{
    return static_cast<char>(MailStatusLetter(flags) & 0xFF);
}

}  // namespace

void ToggleFlagOnSelected(std::uint32_t bits)
{
    SubjectListPort* port = GetSubjectListPort();
    if (!port)
        return;
    const int area = CurrentArea().area_index;
    bool asked = false;
    bool clear_keep = false;
    for (const int row : port->SelectedRows()) {
        const int n = port->HeaderNumberOfRow(row);
        MailHeader h;
        if (n < 0 || DbGetHdrByIndex(area, n, h) != AREADB_OK)
            continue;
        if (bits == kMailDeleted && !(h.status & kMailDeleted) && (h.status & kMailKeep)) {
            if (!asked) {
                asked = true;
                clear_keep = ShowMessage("DY_REDTMES") == kYes;
            }
            if (!clear_keep)
                continue;
            h.status &= ~std::uint32_t{kMailKeep};
        }
        h.status = (h.status ^ bits) | kMailRead;
        if (const AreaDbResult r = DbSetHdrByIndex(area, n, h, true); r != AREADB_OK) {
            ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
            break;
        }
        SubjectRows().SetLetter(row, LetterOf(h.status));
        if (CurrentArea().mail_shown && CurrentArea().header_number == n)
            CurrentArea().header = h;
    }
    port->RedrawSideList();
    (void)DbUpdateReadInfo(area);
}

void SetUserMark(MarkMode mode)
{
    SubjectListPort* port = GetSubjectListPort();
    CurrentAreaState& current = CurrentArea();
    if (!port || !current.mail_shown || port->CurrentRow() < 0)
        return;
    if (CurrentEditorSettings().imm_update == 0)
        port->RefreshSelection();
    const int row = port->CurrentRow();
    MailHeader h;
    if (DbGetHdrByIndex(current.area_index, current.header_number, h) != AREADB_OK)
        h = current.header;
    const bool marked = (h.status & kMailUserMark) != 0;
    if ((mode == MarkMode::Set && marked) || (mode == MarkMode::Clear && !marked)) {
        SetRowMark(row, marked);
        port->RedrawSideList();
        return;
    }
    h.status ^= kMailUserMark;
    if (const AreaDbResult r = DbSetHdrByIndex(current.area_index, current.header_number, h, true); r != AREADB_OK) {
        ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
        return;
    }
    current.header = h;
    SetRowMark(row, (h.status & kMailUserMark) != 0);
    port->RedrawSideList();
    port->FocusMainWindow();
}

int SetRowMark(int row, bool on)
{
    return SubjectRows().SetMark(row, on);
}

int FirstMarkedMail()
{
    MarkedWalk& walk = Walk();
    walk = {};
    if (SubjectListPort* port = GetSubjectListPort()) {
        walk.rows = port->SelectedRows();
        if (walk.rows.size() > kMaxWalkRows)
            walk.rows.resize(kMaxWalkRows);
    }
    SuspendMultimedia(1);
    return NextMarkedMail();
}

int NextMarkedMail()
{
    MarkedWalk& walk = Walk();
    SubjectListPort* port = GetSubjectListPort();
    if (!port || walk.next >= walk.rows.size()) {
        walk = {};
        SuspendMultimedia(0);
        return 0;
    }
    port->SelectRowAndShowMail(walk.rows[walk.next++]);
    return 1;
}

void SuspendMultimedia(int suspend)
{
    static MultimediaSwitches saved;
    static bool suspended = false;
    MultimediaSwitches& now = Multimedia();
    if (suspend == 1) {
        if (!suspended)
            saved = now;
        suspended = true;
        now.play_sounds = false;
        now.show_pictures = false;
        now.warn_missing_picture = true;
    } else if (suspend == 0 && suspended) {
        now = saved;
        suspended = false;
    }
}

void RememberRepliedMail(int mode)
{
    RepliedMail& r = Replied();
    if (mode == 0) {
        const CurrentAreaState& current = CurrentArea();
        r.valid = current.mail_shown;
        r.area_index = current.area_index;
        r.header_number = current.header_number;
    } else if (mode == 1) {
        MailHeader h;
        if (r.valid && DbGetHdrByIndex(r.area_index, r.header_number, h) == AREADB_OK) {
            h.status |= kMailAnswered;
            (void)DbSetHdrByIndex(r.area_index, r.header_number, h, true);
        }
        r = {};
    }
}

void ShowAreaCaption()
{
    SubjectListPort* port = GetSubjectListPort();
    if (!port)
        return;
    const AreaRecord& area = CurrentArea().area;
    const std::string tag = area.tag.Get();
    std::string description = area.description.Get();
    if (tag == kBbsAreaTag)
        description = LangText2("BBS Local Mailarea", "Локальная область BBS");
    port->SetAreaCaption(tag + " (" + description + ")");
}

int GetCurrentMsgId(std::string& msgid, std::uint32_t& serial)
{
    msgid.clear();
    serial = 0;
    const CurrentAreaState& current = CurrentArea();
    char text[1000];
    if (const AreaDbResult r = DbGetMailText(current.area_index, current.header, text); r != AREADB_OK) {
        ShowMessage("E_DBGETMAILTEXT", static_cast<int>(r));
        return 0;
    }
    return ParseMsgIdKludge(text, msgid, serial);
}

int IsMailWaiting()
{
    int total = 0, read = 0;
    if (DbCountMails(0, total, read) != AREADB_OK)
        return 0;
    if (total > read)
        return 1;
    if (platform::win::AnyFileMatches(MakePath(InboundPath(), "*.pkt")))
        return 1;
    CConfigList masks;
    if (masks.LoadTextLines(MakePath(BasePath(), "addlook.txt"), 0))
        for (const std::string& mask : masks)
            if (mask.size() >= 2 && platform::win::AnyFileMatches(mask))
                return 1;
    return 0;
}

void FillUserAreaOrder()
{
    std::lock_guard lock(UserAreaOrderLock());
    CConfigList& list = UserAreaOrderList();
    if (!list.IsEmpty())
        return;
    int count = 0;
    if (DbGetAreaCount(count) != AREADB_OK)
        return;
    for (int i = 0; i < count; ++i) {
        AreaRecord r;
        if (DbGetAreaByIndex(i, r) != AREADB_OK)
            continue;
        const int unread = std::max(0, r.total_mails - r.read_mails);
        list.AddTail(r.tag.Get() + "\t" + std::to_string(r.total_mails) + "\t" + std::to_string(unread) + "\t" +
                     r.description.Get());
    }
}

int StepUserAreaOrder(int direction)
{
    std::lock_guard lock(UserAreaOrderLock());
    const CConfigList& list = UserAreaOrderList();
    const std::string current = CurrentArea().area.tag.Get();
    int at = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list.GetAt(i).starts_with(';') && platform::win::EqualsNoCaseAnsi(GetLineTag(list.GetAt(i)), current)) {
            at = i;
            break;
        }
    }
    if (at < 0 || direction == 0)
        return -1;
    const int step = direction > 0 ? 1 : -1;
    for (int i = at + step; i >= 0 && i < list.GetCount(); i += step)
        if (!list.GetAt(i).starts_with(';'))
            return DbFindArea(GetLineTag(list.GetAt(i)));
    return -1;
}

}  // namespace core
