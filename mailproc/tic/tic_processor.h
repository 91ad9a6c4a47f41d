#pragma once
// The TIC manager: every TIC file of the inbound is checked and its file filed into the folder of its file echo,
// with its description in the folder's "FILES.BBS". A TIC is outside input: its names must be plain names, its
// sender the echo's uplink (a boss for an echo it creates), its password the uplink's TIC password when one is
// set, and its CRC that of the file. A TIC that fails is renamed ".BAD" and its file stays; the mailer log
// says why. Two notice texts collect what was filed and which echoes were created, for the user's netmail.

#include <ctime>
#include <functional>
#include <string>

namespace mailproc {

// A notice text grows only while it is shorter than this.
constexpr std::size_t kTicNoticeLimit = 62976;
// A TIC whose file has not come is deleted this long after its first check.
constexpr std::time_t kTicFileWaitSeconds = 172800;

struct TicNotices
{
    std::string received;  // files filed, and TICs waiting, deleted or of unknown echoes
    std::string created;   // echoes created under `TicbasicPath`
};

enum class TicOutcome {
    CannotRead,   // the TIC could not be read; it stays
    Refused,      // a check failed: the TIC is renamed ".BAD", its file stays
    UnknownArea,  // no such echo and none may be created: TIC and file stay
    Waiting,      // the file has not come yet; the TIC waits
    Marked,       // the file has not come; the TIC got its "FirstTimeCheck" line
    DeletedOld,   // the file did not come in time; the TIC is deleted
    Filed,        // the file is in the echo's folder, the TIC is deleted
    CopyFailed,   // the file could not be copied; TIC and file stay
};

// One TIC file of the inbound folder; now is the current time in seconds.
TicOutcome TicProcessor(const std::string& tic_path, const std::string& inbound, TicNotices& notices, std::time_t now);

// Every "*.TIC" of the inbound, unless `NoTics` is set; then the user's local netmails of the two notices.
void TicManager();

// The pause between the two netmails (1000 ms); tests set their own. Empty: the station's sleep.
void SetTicManagerPause(std::function<void(int milliseconds)> pause);

}  // namespace mailproc
