#pragma once
// Outbound folders that a session sends from. While a session holds a folder, the outbound scan writes no
// bundle there: a bundle being sent is never changed under the session, and packets wait loose for the next
// scan. A claim and a pack of the scan exclude each other, so a session never lists a bundle half packed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// The folders one session holds, let go when the claim ends. Move only.
class OutboundFolderClaim
{
public:
    OutboundFolderClaim() = default;
    ~OutboundFolderClaim() { Release(); }
    OutboundFolderClaim(OutboundFolderClaim&& other) noexcept;
    OutboundFolderClaim& operator=(OutboundFolderClaim&& other) noexcept;
    OutboundFolderClaim(const OutboundFolderClaim&) = delete;
    OutboundFolderClaim& operator=(const OutboundFolderClaim&) = delete;

    // Holds one more folder (waits while a scan packs there). A folder held already is not added again.
    void Add(const std::string& folder);
    void Release();
    const std::vector<std::string>& Folders() const { return m_folders; }

private:
    std::vector<std::string> m_folders;
};

// Whether a session holds the folder (the same folder spelt in any way, or one that contains it).
bool OutboundFolderClaimed(std::string_view folder);
// Runs the work while no session may claim the folder; nothing runs (false) when one holds it already.
bool RunUnlessClaimed(std::string_view folder, const std::function<void()>& work);

}  // namespace mailer
