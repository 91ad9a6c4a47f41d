#pragma once
// The frames of the EMSI handshake. A short packet is "**" + name + its CRC-16 (XMODEM form, over the name
// without the stars) as four upper-case hex digits + CR. EMSI_DAT carries data:
//
//   "**EMSI_DAT" | length "%04X" | data (length bytes) | CRC "%04X" | CR
//
// where the CRC covers "EMSI_DAT", the four length digits and the data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mailer {

inline constexpr std::string_view kEmsiInq = "EMSI_INQ";
inline constexpr std::string_view kEmsiReq = "EMSI_REQ";
inline constexpr std::string_view kEmsiAck = "EMSI_ACK";
inline constexpr std::string_view kEmsiNak = "EMSI_NAK";
inline constexpr std::string_view kEmsiDat = "EMSI_DAT";

// The longest EMSI_DAT data this side takes (the receive buffer); a longer one is refused unread.
inline constexpr std::size_t kEmsiDatBufferSize = 8192;

// What `ClassifyEmsi` finds, valued as it answers.
enum EmsiKind : int {
    kEmsiNone = 0,
    kEmsiReqSeen = 1,
    kEmsiDatSeen = 2,
    kEmsiNakSeen = 3,
    kEmsiAckSeen = 4,
    kEmsiInqSeen = 5,
};

// "**" + name + CRC + CR: "**EMSI_REQA77E\r".
std::string ShortEmsiPacket(std::string_view name);
// `ClassifyEmsi`: the first "**EMSI_" followed by one of the five names (the 10 characters from the stars); any
// other name is passed over. The CRC of short packets is not looked at.
int ClassifyEmsi(std::string_view text);

// The CRC of an EMSI_DAT with these length digits and data.
std::uint16_t EmsiDatCrc(std::string_view length_digits, std::string_view data);
// The whole packet for the data; empty when the data does not fit the 16-bit length.
std::string FrameEmsiDat(std::string_view data);
// Four hex digits of either case.
bool ParseHex4(std::string_view digits, std::uint16_t& value);
std::string Hex4(std::uint16_t value);

}  // namespace mailer
