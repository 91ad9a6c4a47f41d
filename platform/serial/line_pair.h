#pragma once
// Two connected lines inside the process, for tests: what one end writes the other reads. The pair runs on a
// virtual clock that stands still while any thread using an end is busy and jumps ahead once every such thread
// waits (for bytes, for room, or in a pause): a 40-second protocol time-out passes at once, and the order of
// events stays what real time would give. Carrier is a switch of the test's; closing or hanging up an end also
// takes it from the other end.
//
// An end is either taken (TakeEnd) and used by a thread of its own, or scripted (Script): then no thread uses
// it, and what reaches it is handed to the test's script as it arrives, which answers through ScriptedPeer.
// Take or script both ends before a thread starts on one. A thread that uses an end must not wait for anything
// but the pair while the other end's thread runs (close the end before joining another thread).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/line.h"

namespace platform::serial {

struct PairState;

// The far end as a script sees it; valid only during the script call.
class ScriptedPeer
{
public:
    std::int64_t NowMs() const;
    // Bytes to the other end after the delay.
    void Send(std::string_view bytes, int delay_ms = 0);
    // Leaves the line after the delay: the other end loses its carrier.
    void HangUp(int delay_ms = 0);

private:
    friend struct PairState;
    ScriptedPeer(PairState& state, int side) : m_state(state), m_side(side) {}
    PairState& m_state;
    int m_side;
};

// One write seen on the pair: when, from which end, what.
struct PairWrite
{
    std::int64_t at_ms = 0;
    int from = 0;
    std::string bytes;
};

class LinePair
{
public:
    using Script = std::function<void(ScriptedPeer& peer, std::string_view arrived)>;

    LinePair();
    ~LinePair();
    LinePair(const LinePair&) = delete;
    LinePair& operator=(const LinePair&) = delete;

    // End 0 or 1, once; the line stays usable after the pair object is gone.
    std::unique_ptr<Line> TakeEnd(int side);
    // Makes the side scripted; the script is called under the pair's lock and must not call the pair.
    void SetScript(int side, Script script);
    // Bytes from a scripted side, arriving at the virtual time given.
    void SendAt(int from_side, std::int64_t at_ms, std::string_view bytes);

    void SetCarrier(bool on);
    std::int64_t NowMs() const;
    // Every write in the order it happened (bytes of one end at one time joined).
    std::vector<PairWrite> Transcript() const;
    // What each end set, and whether it hung up.
    LineSettings Settings(int side) const;
    bool Dtr(int side) const;
    bool HungUp(int side) const;

private:
    std::shared_ptr<PairState> m_state;
};

}  // namespace platform::serial
