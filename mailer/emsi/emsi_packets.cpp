#include "mailer/emsi/emsi_packets.h"

#include <cstdio>

#include "core/util/hex_number.h"
#include "platform/serial/checksum.h"

namespace mailer {

namespace {

std::uint16_t Crc(std::string_view text, std::uint16_t crc = 0)
{
    for (char c : text)
        crc = platform::serial::Crc16Step(crc, static_cast<std::uint8_t>(c));
    return crc;
}

}  // namespace

std::string Hex4(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

std::string ShortEmsiPacket(std::string_view name)
{
    std::uint16_t crc = 0;
    platform::serial::Crc16Block(name.data(), name.size(), crc);
    std::string packet = "**";
    packet.append(name).append(Hex4(crc)).push_back('\r');
    return packet;
}

int ClassifyEmsi(std::string_view text)
{
    struct Name
    {
        std::string_view text;
        int kind;
    };
    static constexpr Name kNames[] = {
        {"**EMSI_REQ", kEmsiReqSeen}, {"**EMSI_DAT", kEmsiDatSeen}, {"**EMSI_NAK", kEmsiNakSeen},
        {"**EMSI_ACK", kEmsiAckSeen}, {"**EMSI_INQ", kEmsiInqSeen},
    };
    for (std::size_t at = text.find("**EMSI_"); at != std::string_view::npos; at = text.find("**EMSI_", at + 1)) {
        const std::string_view here = text.substr(at, 10);
        for (const Name& n : kNames) {
            if (here == n.text)
                return n.kind;
        }
    }
    return kEmsiNone;
}

std::uint16_t EmsiDatCrc(std::string_view length_digits, std::string_view data)
{
    return Crc(data, Crc(length_digits, Crc(kEmsiDat)));
}

std::string FrameEmsiDat(std::string_view data)
{
    if (data.size() > 0xFFFF)
        return {};
    const std::string length = Hex4(static_cast<std::uint16_t>(data.size()));
    std::string packet = "**";
    packet.append(kEmsiDat).append(length).append(data).append(Hex4(EmsiDatCrc(length, data))).push_back('\r');
    return packet;
}

bool ParseHex4(std::string_view digits, std::uint16_t& value)
{
    if (digits.size() != 4)
        return false;
    unsigned v = 0;
    for (char c : digits) {
        const int d = core::HexDigitValue(c);
        if (d < 0)
            return false;
        v = v << 4 | static_cast<unsigned>(d);
    }
    value = static_cast<std::uint16_t>(v);
    return true;
}

}  // namespace mailer
