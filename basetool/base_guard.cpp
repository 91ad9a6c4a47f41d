#include "basetool/base_guard.h"

#include "basetool/tool_boxes.h"
#include "core/msgbase/batch_journal.h"
#include "core/util/path_helpers.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace pw = platform::win;

pw::OpenMode MarkerMode(pw::FileShare share, pw::FileDisposition disposition)
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    mode.share = share;
    mode.disposition = disposition;
    return mode;
}

}  // namespace

bool BaseGuard::BaseInUse(std::string_view folder)
{
    pw::File probe;
    return probe.Open(core::MakePath(folder, kInUseFile),
                      MarkerMode(pw::FileShare::None, pw::FileDisposition::OpenExisting)) ==
           pw::FileError::SharingViolation;
}

void BaseGuard::Open(std::string_view folder, bool in_use)
{
    Release();
    m_folder = std::string(folder);
    m_folder_key = pw::SystemPath(folder);
    m_in_use = in_use;
}

void BaseGuard::Hold()
{
    m_marker.Close();
    if (m_in_use || m_folder.empty())
        return;
    // Held as the station holds it: read, others admitted to anything.
    (void)m_marker.Open(core::MakePath(m_folder, kInUseFile),
                        MarkerMode(pw::FileShare::ReadWrite, pw::FileDisposition::OpenAlways));
}

void BaseGuard::Release()
{
    m_marker.Close();
}

bool BaseGuard::MayChange(std::string_view path)
{
    const std::string folder(pw::PathFolder(path));
    const std::string key = pw::SystemPath(folder);
    // The tool's own base is judged by what its probe found (its hold would answer a probe now); any other
    // folder is probed at once.
    const bool in_use = !m_folder.empty() && key == m_folder_key ? m_in_use : BaseInUse(folder);
    if (in_use) {
        (void)ShowToolBox("BaseInUse");
        return false;
    }
    if (!m_settled.count(key)) {
        if (!core::areadb::SettleInterruptedCommitFiles(folder)) {
            (void)ShowToolBox("CannotOpenFile", {core::MakePath(folder, core::areadb::kJournalSlotNames[0])});
            return false;
        }
        m_settled.insert(key);
    }
    return true;
}

}  // namespace basetool
