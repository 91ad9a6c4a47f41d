#pragma once
// The nodediff updater, run before every compile: it brings the nodediffs of the configured lists from the
// inbound into the nodelist folder (unpacking them through a staging folder, or copying a plain one after the
// user agreed), then merges each list with the diffs that follow it until no list has one.

#include <functional>
#include <string>

namespace mailproc {

struct UpdaterOptions
{
    // The pause between tries to delete an unpacked archive (empty: the station's sleep).
    std::function<void(int milliseconds)> sleep;
};

inline constexpr int kDeleteTries = 5;
inline constexpr int kDeleteRetryMs = 2000;
inline constexpr int kCopyQuestionSeconds = 10;

// FindOldestNodediff: 1 when the inbound holds a file named by the nodediff name of the "nodelist.cfg" line
// with any extension; name_out the one written first (on equal times the first by name).
int FindOldestNodediff(std::string& name_out, int line);

// FindNewestListFile: the newest edition of the list in the folder ("" when none), as FindNewestNodelist.
std::string FindNewestListFile(const std::string& directory, const std::string& list_name);

// UnpackNodediff: unpacks the archive into the nodelist folder with the packer table's unpacker and deletes it;
// 1 done, 0 failed (the unpacker's failure is shown).
int UnpackNodediff(const std::string& archive, const UpdaterOptions& options = {});

// NodediffUpdater: 1 when it ran to the end, 0 when it stopped on an error or a refusal.
int NodediffUpdater(const UpdaterOptions& options = {});

}  // namespace mailproc
