#pragma once
// `SendEscapedByte`: the escaping of every byte of a ZModem header or subpacket, into a frame being built. DLE,
// XON, XOFF, ZDLE and the same with bit 7 go as ZDLE and the byte XOR 0x40; CR and CR with bit 7 so only right
// after an '@'; all other bytes as they are. The last byte put is remembered for the '@' rule, escaped or not.

#include <cstddef>
#include <cstdint>
#include <string>

namespace mailer {

inline constexpr std::uint8_t kZdle = 0x18;

class EscapedOutput
{
public:
    void SendEscapedByte(std::uint8_t byte);
    // The bytes of a subpacket, each escaped so.
    void SendEscaped(const std::uint8_t* data, std::size_t length);
    // A byte as it is (ZDLE and frame ends, the bytes around headers).
    void SendRaw(std::uint8_t byte);
    void SendRaw(const std::string& bytes);
    // The frame built so far; emptied, the last byte kept.
    std::string Take();
    // A new direction starts: nothing sent yet.
    void Reset();
    const std::string& Pending() const { return m_out; }

private:
    std::string m_out;
    std::uint8_t m_last = 0;
};

}  // namespace mailer
