#pragma once
// A packed message as the station writes it into a type-2 packet: the 14-byte fixed part, the 20-byte date
// field, recipient, sender and subject with their NULs, then the text with its NUL.
//
//  off  width  field
//    0  u16    message type (2)             8  u16    destination net
//    2  u16    origin node                 10  u16    attribute
//    4  u16    destination node            12  u16    cost (0)
//    6  u16    origin net                  14  char20 date text, blank-padded to 19, NUL
//   34  ...    recipient NUL, sender NUL, subject NUL, text NUL

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mailproc {

constexpr std::uint16_t kPackedMessageType = 2;
constexpr std::size_t kPackedFixedSize = 14;
constexpr std::size_t kPackedDateSize = 20;
constexpr std::size_t kMaxPackedName = 35;  // recipient and sender
constexpr std::size_t kMaxPackedSubject = 71;
constexpr std::size_t kMaxStoredTextRead = 0x20000;

// FidoNet attribute bits.
enum FidoAttribute : std::uint16_t {
    kAttrPrivate = 0x0001,
    kAttrCrash = 0x0002,
    kAttrFileAttached = 0x0010,
    kAttrKillSent = 0x0080,
    kAttrReturnReceiptRequest = 0x1000,
    kAttrIsReturnReceipt = 0x2000,
};

struct PackedMessageFields
{
    std::uint16_t orig_node = 0, dest_node = 0, orig_net = 0, dest_net = 0;
    std::uint16_t attribute = 0;
    std::string date;  // the header's date text
    std::string to, from, subject;
    std::string text;  // as BuildPackedText makes it
};

// The attribute written: netmail keeps file-attached and the two receipt bits and is always private and
// kill-after-sent; echomail keeps the private bit alone.
std::uint16_t PackedAttribute(std::uint16_t stored, bool echomail);

struct PackedTextParts
{
    bool echomail = false;
    std::string area_tag;                             // echomail: the "AREA:" line
    std::uint16_t seen_by_net = 0, seen_by_node = 0;  // echomail: the uplink
    bool origin_is_point = false;                     // echomail: no PATH line for a point origin
    std::uint16_t origin_net = 0, origin_node = 0;
};

// The text of a packed message: for echomail "AREA:%s" CR first; the stored text with every trailing CR and LF
// removed and one CR added; then for echomail "SEEN-BY: %d/%d" CR and, unless the origin is a point,
// ^A"PATH: %hu/%hu" CR.
std::string BuildPackedText(std::string_view stored_text, const PackedTextParts& parts);

// Appends the bytes of one packed message; names and subject are cut to their widths.
void AppendPackedMessage(std::string& out, const PackedMessageFields& message);

}  // namespace mailproc
