#include "basetool/pair_replacement.h"

#include "basetool/base_guard.h"
#include "core/msgbase/area_file_swap.h"
#include "core/msgbase/area_record.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace areadb = core::areadb;

}  // namespace

PairReplacement::PairReplacement(BaseGuard& guard, std::string folder, std::string base_name)
    : m_guard(guard), m_folder(std::move(folder)), m_base_name(std::move(base_name))
{
}

PairReplacement::~PairReplacement()
{
    if (m_begun)
        Abandon();
}

std::string PairReplacement::HeaderPath() const
{
    return areadb::AreaFilePath(m_folder, m_base_name, "hdr");
}

std::string PairReplacement::TextPath() const
{
    return areadb::AreaFilePath(m_folder, m_base_name, "mes");
}

std::string PairReplacement::NewHeaderPath() const
{
    return areadb::NewHeaderPath(m_folder, m_base_name);
}

std::string PairReplacement::NewTextPath() const
{
    return areadb::NewTextPath(m_folder, m_base_name);
}

PairReplacement::Result PairReplacement::Begin()
{
    if (!core::IsEightDigitBaseName(m_base_name))
        return Result::Refused;
    for (const std::string& path : {TextPath(), HeaderPath(), NewTextPath(), NewHeaderPath()})
        if (!m_guard.MayChange(path))
            return Result::Refused;
    // A pair the station or an earlier run left half committed is settled before a new one is made.
    if (!areadb::RecoverInterruptedSwap(m_folder, m_base_name)) {
        m_failed_from = NewHeaderPath();
        m_failed_to = HeaderPath();
        return Result::CannotCreate;
    }
    if (!areadb::CreateNewPair(m_folder, m_base_name, m_hdr, m_mes, m_failed_from))
        return Result::CannotCreate;
    m_begun = true;
    return Result::Done;
}

PairReplacement::Result PairReplacement::GiveBackupNames(Backup backup)
{
    if (backup == Backup::None)
        return Result::Done;
    std::string given;
    for (const std::string& path : {TextPath(), HeaderPath()}) {
        if (!pw::IsFile(path))
            continue;
        const std::string bak = path + ".bak";
        if (backup == Backup::Replace && pw::IsFile(bak) && pw::DeleteFile(bak) != pw::FileError::None) {
            m_failed_from = path;
            m_failed_to = bak;
            if (!given.empty())
                (void)pw::DeleteFile(given);
            return Result::BackupFailed;
        }
        if (pw::LinkFile(path, bak) != pw::FileError::None) {
            m_failed_from = path;
            m_failed_to = bak;
            if (!given.empty())
                (void)pw::DeleteFile(given);
            return Result::BackupFailed;
        }
        given = bak;
    }
    (void)pw::SyncFolder(m_folder);
    return Result::Done;
}

PairReplacement::Result PairReplacement::Commit(Backup backup)
{
    if (!m_begun)
        return Result::NotCommitted;
    const bool synced = m_mes.Sync() == pw::FileError::None && m_hdr.Sync() == pw::FileError::None;
    m_mes.Close();
    m_hdr.Close();
    if (!synced) {
        m_failed_from = NewTextPath();
        m_failed_to = TextPath();
        Abandon();
        return Result::NotCommitted;
    }
    if (const Result r = GiveBackupNames(backup); r != Result::Done) {
        Abandon();
        return r;
    }
    m_begun = false;
    const areadb::SwapStep step = areadb::CommitNewPair(m_folder, m_base_name, m_failed_from, m_failed_to);
    // The guard's hold on the first area's header file went with the old file.
    if (step != areadb::SwapStep::TextNotRenamed && m_base_name + ".hdr" == BaseGuard::kInUseFile)
        m_guard.Hold();
    switch (step) {
    case areadb::SwapStep::Done: return Result::Done;
    case areadb::SwapStep::TextNotRenamed: return Result::NotCommitted;
    case areadb::SwapStep::HeaderNotRenamed: return Result::HeaderPending;
    }
    return Result::NotCommitted;
}

void PairReplacement::Abandon()
{
    m_mes.Close();
    m_hdr.Close();
    if (m_begun)
        areadb::DiscardNewPair(m_folder, m_base_name);
    m_begun = false;
}

}  // namespace basetool
