#pragma once
// What keeps the tool and a running station apart. The station holds "00000000.hdr" of its base for its whole
// run and refuses an opener that refuses others reading it; the tool probes that file of the base it opens. A
// free base the tool holds the same way, so that a station started meanwhile stops. A base in use (the user
// chose to go on) is not written: every write, rename or delete of a file of a base asks the guard first, which
// also settles a commit the station left unfinished before the first change. Files of the base that the tool
// opens itself must admit readers, or the tool's own hold refuses them.

#include <set>
#include <string>
#include <string_view>

#include "platform/win/file.h"

namespace basetool {

class BaseGuard
{
public:
    static constexpr const char* kInUseFile = "00000000.hdr";

    // Whether a running station holds the base in the folder.
    static bool BaseInUse(std::string_view folder);

    // The base the tool works on from now on; with in_use every change of its files is refused. The hold of the
    // base before is let go.
    void Open(std::string_view folder, bool in_use);
    const std::string& Folder() const { return m_folder; }
    bool InUse() const { return m_in_use; }

    // Holds the marker file of the free base as the station does (made when missing); again after the files of
    // area 0 were replaced, as the old file is gone then.
    void Hold();
    void Release();
    bool Holds() const { return m_marker.IsOpen(); }

    // Asked before every write, rename or delete of the file at the path (a full path): false, after the box that
    // says why, when a running station holds the file's base, or when a commit the station left unfinished there
    // cannot be settled.
    [[nodiscard]] bool MayChange(std::string_view path);

private:
    std::string m_folder;
    std::string m_folder_key;  // as the system names it
    bool m_in_use = false;
    platform::win::File m_marker;
    std::set<std::string> m_settled;
};

}  // namespace basetool
