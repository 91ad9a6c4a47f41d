#include "platform/serial/line_pair.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace platform::serial {

namespace {

constexpr std::size_t kTranscriptLimit = 4 * 1024 * 1024;

struct PairEvent
{
    std::int64_t at = 0;
    std::uint64_t seq = 0;  // keeps events of one time in the order they were made
    int from = 0;
    bool hang_up = false;
    std::string bytes;
};

struct PairSide
{
    std::deque<std::uint8_t> in;  // what this end has to read
    bool taken = false;
    bool closed = false;
    bool scripted = false;
    bool hung_up = false;
    LinePair::Script script;
    LineSettings settings;
    bool dtr = true;
};

// A thread blocked in the pair: until its deadline, or until ready() holds.
struct Waiter
{
    std::int64_t deadline = 0;
    const std::function<bool()>* ready = nullptr;
};

}  // namespace

struct PairState
{
    mutable std::mutex m;
    std::condition_variable cv;
    std::int64_t now = 0;
    bool carrier = true;
    PairSide side[2];
    std::vector<PairEvent> events;  // sorted by (at, seq)
    std::uint64_t seq = 0;
    std::vector<Waiter*> waiters;
    std::vector<PairWrite> transcript;
    std::size_t transcript_bytes = 0;

    // The side is on the line: its end is open, or its script has not hung up.
    bool Present(int s) const { return side[s].scripted ? !side[s].hung_up : side[s].taken && !side[s].closed; }

    int ActiveCount() const
    {
        int n = 0;
        for (const PairSide& p : side)
            n += p.taken && !p.closed && !p.scripted ? 1 : 0;
        return n;
    }

    void Record(int from, std::string_view bytes)
    {
        if (bytes.empty() || transcript_bytes + bytes.size() > kTranscriptLimit)
            return;
        transcript_bytes += bytes.size();
        if (!transcript.empty() && transcript.back().from == from && transcript.back().at_ms == now)
            transcript.back().bytes.append(bytes);
        else
            transcript.push_back({now, from, std::string(bytes)});
    }

    void Schedule(int from, std::int64_t at, bool hang_up, std::string_view bytes)
    {
        PairEvent e{at, seq++, from, hang_up, std::string(bytes)};
        const auto pos = std::upper_bound(events.begin(), events.end(), e, [](const PairEvent& a, const PairEvent& b) {
            return a.at != b.at ? a.at < b.at : a.seq < b.seq;
        });
        events.insert(pos, std::move(e));
    }

    void Deliver(int from, std::string_view bytes)
    {
        const int to = 1 - from;
        if (!Present(from) || !Present(to))
            return;
        Record(from, bytes);
        if (side[to].scripted) {
            if (side[to].script) {
                ScriptedPeer peer(*this, to);
                side[to].script(peer, bytes);
            }
            ApplyDue();
        } else {
            side[to].in.insert(side[to].in.end(), bytes.begin(), bytes.end());
        }
        cv.notify_all();
    }

    void ApplyDue()
    {
        while (!events.empty() && events.front().at <= now) {
            PairEvent e = std::move(events.front());
            events.erase(events.begin());
            if (e.hang_up)
                side[e.from].hung_up = true;
            else
                Deliver(e.from, e.bytes);
        }
        cv.notify_all();
    }

    bool Due(const Waiter& w) const { return w.deadline <= now || (w.ready && (*w.ready)()); }

    // Blocks until ready() holds (true) or the clock reaches the deadline (false). Once every thread of the pair
    // waits and none of them can go on, the clock moves to the nearest deadline or scheduled event.
    bool Wait(std::unique_lock<std::mutex>& lock, std::int64_t deadline, const std::function<bool()>* ready)
    {
        Waiter self{deadline, ready};
        waiters.push_back(&self);
        bool result = false;
        for (;;) {
            if (ready && (*ready)()) {
                result = true;
                break;
            }
            if (now >= deadline)
                break;
            if (static_cast<int>(waiters.size()) >= ActiveCount()) {
                const bool other_due =
                    std::any_of(waiters.begin(), waiters.end(), [&](const Waiter* w) { return w != &self && Due(*w); });
                if (!other_due) {
                    std::int64_t next = deadline;
                    for (const Waiter* w : waiters)
                        next = std::min(next, w->deadline);
                    if (!events.empty())
                        next = std::min(next, events.front().at);
                    now = std::max(now, next);
                    ApplyDue();
                    continue;
                }
                cv.notify_all();
            }
            cv.wait(lock);
        }
        waiters.erase(std::find(waiters.begin(), waiters.end(), &self));
        return result;
    }
};

std::int64_t ScriptedPeer::NowMs() const
{
    return m_state.now;
}

void ScriptedPeer::Send(std::string_view bytes, int delay_ms)
{
    m_state.Schedule(m_side, m_state.now + std::max(delay_ms, 0), false, bytes);
}

void ScriptedPeer::HangUp(int delay_ms)
{
    m_state.Schedule(m_side, m_state.now + std::max(delay_ms, 0), true, {});
}

namespace {

class PairClock final : public LineClock
{
public:
    explicit PairClock(std::shared_ptr<PairState> state) : m_state(std::move(state)) {}
    std::int64_t NowMs() override
    {
        std::lock_guard guard(m_state->m);
        return m_state->now;
    }
    void SleepMs(int milliseconds) override
    {
        std::unique_lock lock(m_state->m);
        (void)m_state->Wait(lock, m_state->now + std::max(milliseconds, 0), nullptr);
    }

private:
    std::shared_ptr<PairState> m_state;
};

class PairEnd final : public Line
{
public:
    PairEnd(std::shared_ptr<PairState> state, int side) : m_state(state), m_side(side), m_clock(std::move(state)) {}
    ~PairEnd() override { Close(false); }

    std::size_t Read(std::uint8_t* data, std::size_t size, int timeout_ms) override
    {
        std::unique_lock lock(m_state->m);
        PairSide& me = m_state->side[m_side];
        if (me.closed)
            return 0;
        const std::function<bool()> ready = [&] { return !me.in.empty() || !m_state->Present(1 - m_side); };
        if (!ready())
            (void)m_state->Wait(lock, m_state->now + std::max(timeout_ms, 0), &ready);
        const std::size_t n = std::min(size, me.in.size());
        std::copy_n(me.in.begin(), n, data);
        me.in.erase(me.in.begin(), me.in.begin() + static_cast<long>(n));
        return n;
    }

    std::size_t Write(const std::uint8_t* data, std::size_t size, int) override
    {
        std::lock_guard guard(m_state->m);
        if (m_state->side[m_side].closed || !m_state->Present(1 - m_side))
            return 0;
        m_state->Deliver(m_side, std::string_view(reinterpret_cast<const char*>(data), size));
        return size;
    }

    std::size_t Pending() override
    {
        std::lock_guard guard(m_state->m);
        return m_state->side[m_side].in.size();
    }

    void Purge(bool input, bool) override
    {
        std::lock_guard guard(m_state->m);
        if (input)
            m_state->side[m_side].in.clear();
    }

    bool Drain(int) override { return true; }

    bool Carrier() override
    {
        std::lock_guard guard(m_state->m);
        return m_state->carrier && !m_state->side[m_side].closed && m_state->Present(1 - m_side);
    }

    bool SetDtr(bool on) override
    {
        std::lock_guard guard(m_state->m);
        m_state->side[m_side].dtr = on;
        return true;
    }

    void HangUp() override { Close(true); }

    bool Configure(const LineSettings& settings) override
    {
        std::lock_guard guard(m_state->m);
        m_state->side[m_side].settings = settings;
        return true;
    }

    LineClock& Clock() override { return m_clock; }

private:
    void Close(bool hung_up)
    {
        std::lock_guard guard(m_state->m);
        PairSide& me = m_state->side[m_side];
        if (hung_up && !me.closed)
            me.hung_up = true;
        me.closed = true;
        m_state->cv.notify_all();
    }

    std::shared_ptr<PairState> m_state;
    int m_side;
    PairClock m_clock;
};

}  // namespace

LinePair::LinePair() : m_state(std::make_shared<PairState>()) {}

LinePair::~LinePair() = default;

std::unique_ptr<Line> LinePair::TakeEnd(int side)
{
    std::lock_guard guard(m_state->m);
    PairSide& s = m_state->side[side & 1];
    if (s.taken || s.scripted)
        return nullptr;
    s.taken = true;
    return std::make_unique<PairEnd>(m_state, side & 1);
}

void LinePair::SetScript(int side, Script script)
{
    std::lock_guard guard(m_state->m);
    PairSide& s = m_state->side[side & 1];
    if (s.taken)
        return;
    s.scripted = true;
    s.script = std::move(script);
}

void LinePair::SendAt(int from_side, std::int64_t at_ms, std::string_view bytes)
{
    std::lock_guard guard(m_state->m);
    m_state->Schedule(from_side & 1, at_ms, false, bytes);
    m_state->ApplyDue();
}

void LinePair::SetCarrier(bool on)
{
    std::lock_guard guard(m_state->m);
    m_state->carrier = on;
    m_state->cv.notify_all();
}

std::int64_t LinePair::NowMs() const
{
    std::lock_guard guard(m_state->m);
    return m_state->now;
}

std::vector<PairWrite> LinePair::Transcript() const
{
    std::lock_guard guard(m_state->m);
    return m_state->transcript;
}

LineSettings LinePair::Settings(int side) const
{
    std::lock_guard guard(m_state->m);
    return m_state->side[side & 1].settings;
}

bool LinePair::Dtr(int side) const
{
    std::lock_guard guard(m_state->m);
    return m_state->side[side & 1].dtr;
}

bool LinePair::HungUp(int side) const
{
    std::lock_guard guard(m_state->m);
    return m_state->side[side & 1].hung_up;
}

}  // namespace platform::serial
