#include "basetool/base_archive_commands.h"

#include <optional>
#include <vector>

#include "basetool/archive_progress_dlg.h"
#include "basetool/base_backup.h"
#include "basetool/base_restore.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_program.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "platform/ui/box_style.h"
#include "platform/ui/work_window.h"
#include "platform/win/code_page.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

// The progress window for the life of the object, the work running behind it: the rest of the program takes no
// input meanwhile, and the window's Cancel comes in at each step.
class ShownProgress
{
public:
    ShownProgress(ToolProgram& program, bool cancellable, ui::Dialog* parent) : m_dlg(program.Paths(), cancellable)
    {
        if (!m_dlg.Create(parent))
            return;
        m_work.emplace(m_dlg);
        m_dlg.ShowWindow(true);
    }
    ~ShownProgress()
    {
        // The window goes before the WorkWindow, which would otherwise show it once more to stop blocking.
        if (m_dlg.HasWindow())
            m_dlg.DestroyWindow();
        m_work.reset();
    }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
    ArchiveProgressDlg& Dlg() { return m_dlg; }

private:
    ArchiveProgressDlg m_dlg;
    std::optional<ui::WorkWindow> m_work;
};

}  // namespace

bool RunBaseBackup(ToolProgram& program, const std::string& folder, ui::Dialog* parent)
{
    BackupResult r;
    {
        ShownProgress shown(program, true, parent);
        r = BackupBase(folder, Today(), shown.Dlg().Callback());
    }
    switch (r.outcome) {
    case BackupResult::Outcome::Made: return true;
    case BackupResult::Outcome::NotRenamed: (void)ShowToolBox("BackupRenameFailed"); break;
    case BackupResult::Outcome::NoFolder:
    case BackupResult::Outcome::Failed: (void)ShowToolBox("BackupFailed", {r.cause}); break;
    }
    return false;
}

bool RunBaseRestore(ToolProgram& program, const std::string& archive, ui::Dialog* parent)
{
    TWWD& wwd = program.Wwd();
    const std::string folder = wwd.GetDirectory();
    if (folder.empty())
        return false;
    const RestoreListing listing = ListRestore(archive, folder);
    if (!listing.ok) {
        (void)ShowToolBox("RestoreFailed", {listing.cause});
        return false;
    }
    std::vector<int> chosen;
    std::string refused;
    std::string replaced;
    for (const RestoreEntry& e : listing.entries) {
        if (e.kind == RestoreEntry::Kind::Refused) {
            refused += (refused.empty() ? "" : "\n") + e.name;
            continue;
        }
        if (e.kind == RestoreEntry::Kind::Other && ShowToolBox("RestoreAskFile", {e.name}) != ui::kIdYes)
            continue;
        chosen.push_back(e.index);
        if (e.exists)
            replaced += (replaced.empty() ? "" : ", ") + e.name;
    }
    if (!refused.empty())
        (void)ShowToolBox("RestoreRefused", {refused});
    if (chosen.empty())
        return refused.empty();
    if (!replaced.empty() && ShowToolBox("RestoreReplace", {folder, replaced}) != ui::kIdYes)
        return false;

    RestoreResult r;
    {
        ShownProgress shown(program, false, parent);
        r = RestoreEntries(archive, folder, chosen, shown.Dlg().Callback(),
                           [&program](const std::string& path) { return program.Guard().MayChange(path); });
    }
    bool list_written = false;
    for (const std::string& path : r.written) {
        if (pw::EqualsNoCaseAnsi(pw::PathLeaf(path), BaseGuard::kInUseFile))
            program.Guard().Hold();
        if (pw::EqualsNoCaseAnsi(pw::PathLeaf(path), pw::PathLeaf(wwd.GetFileName())))
            list_written = true;
    }
    // The list in memory would otherwise be saved over the restored one.
    if (list_written)
        (void)wwd.LoadFromFile(wwd.GetFileName());
    if (!r.done) {
        (void)ShowToolBox("RestoreFailed", {r.cause});
        return false;
    }
    return true;
}

}  // namespace basetool
