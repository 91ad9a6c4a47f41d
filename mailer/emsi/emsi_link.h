#pragma once
// The line as a handshake uses it: bytes in and out through the serial-line library (over ISDN, packets go out
// through IsdnSend), every byte traced, every wait cut short by the session's abort test, and the time and
// pauses of the line's own clock, so that tests on the in-process pair run on virtual time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/serial/com_port.h"

namespace mailer {

class EmsiLink
{
public:
    // aborted: the session's abort test (user abort, lost carrier, ISDN disconnect); without one the session
    // ends when the carrier goes.
    explicit EmsiLink(platform::serial::Port port, std::function<bool()> aborted = {});

    platform::serial::Port Port() const { return m_port; }
    bool Aborted();

    bool ReadByte(std::uint8_t& byte, int timeout_ms);
    // Up to length bytes within the time-out, appended to out; the count read.
    std::size_t ReadText(std::string& out, std::size_t length, int timeout_ms);
    // Bytes out, each within the time-out; false when the line took not all of them.
    bool Send(std::string_view bytes, int timeout_ms = platform::serial::kDefaultWriteTimeoutMs);
    // `SendEmsiPacket`: one packet, noted in "lastemsi.out" without its CR (the password masked).
    void SendEmsiPacket(std::string_view packet);

    std::int64_t NowMs();
    // A pause on the line's clock; false, at once, when the session is aborted meanwhile.
    bool Pause(int milliseconds);
    // Drops what waits in both directions.
    void ClearBuffers();
    void HangUp();

private:
    platform::serial::Port m_port;
    std::function<bool()> m_aborted;
};

}  // namespace mailer
