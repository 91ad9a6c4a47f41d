#pragma once
// The shared status of the running mailer session, written by the session and the transfer engines on their
// thread and read by the mailer window on the user-interface thread, without a common lock:
// - `MailerProgress`: the remote's lines, the cost text and both transfer directions (the state text is the
//   mailer's state text of core/logs/mailer_log.h);
// - `MailerAbortState` (0 nothing pending, 1 an abort was asked for, 3 the session has honoured it) and the
//   skip-call flag (1: abort only the current call or wait and go on with the next queue line), which Skip Call
//   sets together with the abort request; the mailer job clears both;
// - `ReceiveSkipRequest` (0, 1 skip the file being received, -1 remove it), which the session clears when a new
//   file starts.
// - the lamp words of the mailer window's six lamps, written by the listener, the outgoing call and the BBS.
// Numbers are atomics; each text is a cell of its own with a small lock, so a reader never sees half a text.

#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/win/shared_flag.h"

namespace mailer {

constexpr int kAbortNone = 0;
constexpr int kAbortRequested = 1;
constexpr int kAbortHonoured = 3;

constexpr int kSkipNone = 0;
constexpr int kSkipFile = 1;
constexpr int kRemoveFile = -1;

platform::win::SharedFlag& MailerAbortState();
platform::win::SharedFlag& SkipCallRequest();
platform::win::SharedFlag& ReceiveSkipRequest();

// The lamps in the order of the window's controls: three of the incoming calls, two of the outgoing call, one
// of the BBS and the answered calls. A word of 0 or 2 shows the lamp off, 99 makes it blink, any other value
// shows it on.
enum class Lamp : int {
    Incoming1 = 0,
    Incoming2 = 1,
    Incoming3 = 2,
    Outgoing1 = 3,
    Outgoing2 = 4,
    BbsOrAnswered = 5,
};
constexpr int kLampCount = 6;
constexpr int kLampOff = 0;
constexpr int kLampOn = 1;
constexpr int kLampBlinking = 99;

platform::win::SharedFlag& LampWord(Lamp lamp);
// Every lamp word 0.
void ClearLampWords();

// One text that one thread writes and another reads.
class SharedText
{
public:
    void Set(std::string_view text);
    std::string Get() const;

private:
    mutable std::mutex m_lock;
    std::string m_text;
};

// One direction of the transfer as the window shows it.
struct TransferDirection
{
    SharedText status;                  // file name, size and the time left
    platform::win::SharedFlag rate{0};  // bytes per second
    platform::win::SharedFlag position{0};
    platform::win::SharedFlag maximum{0};
    platform::win::SharedFlag percentage{0};  // 0-100
    platform::win::SharedFlag elapsed{0};     // seconds

    // Numbers 0, text "".
    void Clear();
};

struct MailerProgressData
{
    std::array<SharedText, 3> remote_info;  // joined with CR LF in the window
    SharedText cost;                        // "(%2.2f%s)" of the running charge, appended to both times
    TransferDirection send;
    TransferDirection receive;
};

MailerProgressData& MailerProgress();

// The outgoing call's dial: the seconds since the dial command while the modem's reply is awaited, 0 otherwise.
platform::win::SharedFlag& DialElapsedSeconds();

}  // namespace mailer
