#pragma once
// What the ZModem engine does with the files it sends and receives. The outgoing call's session deletes sent
// files from the called system's outbound and receives through bad-transfer recovery; the protocol library of
// answered calls and the BBS hands every step to its caller's progress hook instead.

#include <cstdint>
#include <string>
#include <vector>

#include "mailer/transfer/send_files.h"

namespace mailer {

// How an engine direction ended, finer than its exit code, for the protocol library's statuses.
enum class ZEndReason {
    Ok,
    Carrier,       // carrier lost, or the line failed
    Stopped,       // the operator's abort, or the caller's hook
    RemoteCancel,  // five CAN bytes, ZCAN
    RemoteAbort,   // ZABORT
    Timeout,       // the tries ran out while the line was silent
    NoHeader,      // the tries ran out on garbage and bad frames
    BadStructure,  // a remote that sends itself, a remote command, a ZFILE that does not read
};

struct ZEnd
{
    int code = 0;  // ZModemExit
    ZEndReason reason = ZEndReason::Ok;
};

// What a progress report may answer.
enum class ZProgressAnswer {
    GoOn,
    Skip,    // the file in hand is skipped (ZFERR): tried again next time
    Remove,  // the file in hand is skipped and its partial file removed (ZSKIP)
    Abort,
};

class ZSendFiles
{
public:
    virtual ~ZSendFiles() = default;
    // The next file of the list, opened; false when none is left. Entries that cannot be opened are passed over.
    virtual bool Next(SendFile& out) = 0;
    // The file is about to be offered: GoOn, Skip (not offered) or Abort.
    virtual ZProgressAnswer Offer(const SendFile&) { return ZProgressAnswer::GoOn; }
    virtual void Resending(std::int64_t) {}
    virtual ZProgressAnswer Progress(std::int64_t) { return ZProgressAnswer::GoOn; }
    // The other side has the whole file.
    virtual void Sent(SendFile& file) = 0;
};

struct ZOffer
{
    std::string name;  // cleaned
    std::int64_t size = 0;
    std::int64_t time = 0;
};

enum class ZOfferAnswer { Receive, AlreadyHave, Skip, Abort };

class ZReceiveFiles
{
public:
    virtual ~ZReceiveFiles() = default;
    // Where the offered file goes (appended to, and so resumed, when it exists).
    virtual ZOfferAnswer Offer(const ZOffer& offer, std::string& path) = 0;
    // The file is open at this position.
    virtual void Opened(std::int64_t) {}
    virtual ZProgressAnswer Progress(std::int64_t) { return ZProgressAnswer::GoOn; }
    // The position is asked for again after an error.
    virtual void Retry(std::int64_t) {}
    // The whole file is in and closed; remove: the operator asked to remove it.
    virtual void Finished(bool remove) = 0;
    // The receive of the file in hand broke off (the file is closed).
    virtual void Broken() = 0;
};

}  // namespace mailer
