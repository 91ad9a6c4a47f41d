#include "mailer/outbound/folder_claims.h"

#include <algorithm>
#include <mutex>

#include "mailer/outbound/outbound_paths.h"

namespace mailer {

namespace {

struct Claims
{
    std::mutex lock;
    std::vector<std::string> folders;  // one entry per holder; a folder held twice is listed twice
};

Claims& Registry()
{
    static Claims claims;
    return claims;
}

bool ClaimedLocked(const Claims& c, std::string_view folder)
{
    return std::any_of(c.folders.begin(), c.folders.end(),
                       [&](const std::string& held) { return IsInsideFolder(folder, held); });
}

}  // namespace

OutboundFolderClaim::OutboundFolderClaim(OutboundFolderClaim&& other) noexcept : m_folders(std::move(other.m_folders))
{
    other.m_folders.clear();
}

OutboundFolderClaim& OutboundFolderClaim::operator=(OutboundFolderClaim&& other) noexcept
{
    if (this != &other) {
        Release();
        m_folders = std::move(other.m_folders);
        other.m_folders.clear();
    }
    return *this;
}

void OutboundFolderClaim::Add(const std::string& folder)
{
    const std::string normal = NormalPath(folder);
    for (const auto& held : m_folders)
        if (SameFolder(held, normal))
            return;
    Claims& c = Registry();
    std::lock_guard lock(c.lock);
    c.folders.push_back(normal);
    m_folders.push_back(normal);
}

void OutboundFolderClaim::Release()
{
    if (m_folders.empty())
        return;
    Claims& c = Registry();
    std::lock_guard lock(c.lock);
    for (const auto& held : m_folders)
        if (const auto it = std::find(c.folders.begin(), c.folders.end(), held); it != c.folders.end())
            c.folders.erase(it);
    m_folders.clear();
}

bool OutboundFolderClaimed(std::string_view folder)
{
    Claims& c = Registry();
    std::lock_guard lock(c.lock);
    return ClaimedLocked(c, folder);
}

bool RunUnlessClaimed(std::string_view folder, const std::function<void()>& work)
{
    Claims& c = Registry();
    std::lock_guard lock(c.lock);
    if (ClaimedLocked(c, folder))
        return false;
    work();
    return true;
}

}  // namespace mailer
