#pragma once
// The line as the transfer engines use it: every byte in and out traced ("mescomr.log", "mescomw.log"), writes
// retried in 100 ms tries while the carrier stands, reads in 500 ms tries, and the session's stop test asked
// between tries. Received bytes are taken from the port in blocks into a buffer of the line's own, and a write
// that finds no room takes in what has arrived meanwhile, so two sides that both write at once never wait on
// each other. Time-outs and pauses run on the port's clock.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/serial/com_port.h"

namespace mailer {

class CarrierLine
{
public:
    static constexpr int kWriteTryMs = 100;
    static constexpr int kReadTryMs = 500;

    // stop: the session must end now (operator abort); without one only the carrier ends the tries.
    explicit CarrierLine(platform::serial::Port port, std::function<bool()> stop = {});

    platform::serial::Port Port() const { return m_port; }
    bool Carrier();
    bool StopRequested();

    // `SendByteWhileCarrier` and `SendBlockWhileCarrier`: false when the carrier went (or the stop test
    // answered) before every byte was out.
    bool SendByteWhileCarrier(std::uint8_t byte);
    bool SendBlockWhileCarrier(const void* data, std::size_t length);
    bool Send(std::string_view bytes) { return SendBlockWhileCarrier(bytes.data(), bytes.size()); }

    // `ReadByteWhileCarrier`: a byte in 500 ms tries, one try only with one_try, else while the carrier stands
    // and the stop test is quiet.
    bool ReadByteWhileCarrier(bool one_try, std::uint8_t& byte);
    // A byte within the time-out; 0 takes only what has arrived.
    bool ReadByte(std::uint8_t& byte, int timeout_ms)
    {
        if (m_in_pos < m_in.size()) {
            byte = m_in[m_in_pos++];
            return true;
        }
        return ReadNewByte(byte, timeout_ms);
    }
    // Bytes that a read takes at once; and those bytes themselves, which a reader may take in bulk.
    std::size_t Buffered() const { return m_in.size() - m_in_pos; }
    const std::uint8_t* BufferedBytes() const { return m_in.data() + m_in_pos; }
    void SkipBuffered(std::size_t n) { m_in_pos += n < Buffered() ? n : Buffered(); }
    // Drops what has arrived and is not read.
    void ClearInput();
    // Waits until what was written has left the port.
    void Drain(int timeout_ms);

    std::int64_t NowMs() const;
    void Sleep(int milliseconds);

private:
    // A byte when none is buffered: the buffer filled from the line first.
    bool ReadNewByte(std::uint8_t& byte, int timeout_ms);
    // Moves what waits on the port into the buffer, waiting up to the time-out for the first byte.
    bool Fill(int timeout_ms);

    platform::serial::Port m_port;
    std::function<bool()> m_stop;
    std::vector<std::uint8_t> m_in;
    std::size_t m_in_pos = 0;
};

}  // namespace mailer
