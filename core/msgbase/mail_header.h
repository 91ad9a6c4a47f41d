#pragma once
// One mail header as stored in an area's ".hdr" file (238 bytes, little-endian, no padding), and the 278-byte
// prefix that opens every text record of the ".mes" file: the marker, the int32 1, 20 bytes of the area tag and
// a copy of the header.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/msgbase/le_bytes.h"

namespace core {

// Status bits at offset 168.
enum MailStatus : std::uint32_t {
    kMailDeleted = 0x01,
    kMailRead = 0x08,
    kMailToExport = 0x20,
    kMailExported = 0x40,
    kMailKeep = 0x80,
    kMailDirectRoute = 0x100,  // goes to the destination point's boss node held in the route fields
    kMailDupe = 0x200,         // status letter '2'
    kMailFrozen = 0x400,       // not exported by the scan
    kMailUserMark = 0x800,
    kMailAnswered = 0x1000,
};

struct MailHeader
{
    static constexpr std::size_t kSize = 238;

    enum Offset : std::size_t {
        kSubject = 0,
        kDate = 72,
        kTo = 92,
        kFrom = 128,
        kRecordSize = 164,
        kStatus = 168,
        kMsgIdSerial = 172,
        kReceptionTime = 176,
        kTextOffset = 180,
        kTextLength = 184,
        kIndex = 188,
        kReserved192 = 192,
        kAttributes = 194,
        kReserved196 = 196,
        kOrigin = 198,
        kDestination = 206,
        kReplySerial = 214,
        kThreadWork = 218,
        kCreationTime = 222,
        kRouteNet = 226,
        kRouteZone = 228,
        kRouteNode = 230,
        kTextPointer = 234,
    };

    struct Address
    {
        std::uint16_t zone = 0, net = 0, node = 0, point = 0;
        bool operator==(const Address&) const = default;
    };

    FixedText<72> subject;  // byte 71 is forced to 0 when a mail is stored
    FixedText<20> date;     // FidoNet date text "%02d %s %02d  %02d:%02d:%02d"
    FixedText<36> to;
    FixedText<36> from;
    std::int32_t record_size = kSize;  // always 238
    std::uint32_t status = 0;          // MailStatus bits
    std::uint32_t msgid_serial = 0;
    std::int32_t reception_time = 0;  // seconds since 1970
    std::int32_t text_offset = 0;     // start of the text record (its prefix) in the ".mes" file
    std::int32_t text_length = 0;     // bytes of text including the terminating zero
    std::int32_t index = 0;           // position in the ".hdr" file
    std::uint16_t reserved192 = 0;
    std::uint16_t attributes = 0;  // the FidoNet message attribute word
    std::uint16_t reserved196 = 0;
    Address origin;
    Address destination;
    std::uint32_t reply_serial = 0;
    std::int32_t thread_work = 0;    // the reader's work field; writers store 0
    std::int32_t creation_time = 0;  // the date text as seconds since 1970
    std::uint16_t route_net = 0;     // with kMailDirectRoute: the destination point's boss node
    std::uint16_t route_zone = 0;
    std::int32_t route_node = 0;
    std::uint32_t text_pointer = 0;  // meaningless on disk; stored as 0

    bool Read(std::span<const std::uint8_t> bytes);
    bool Write(std::span<std::uint8_t> bytes) const;
};

// The prefix of a text record in the ".mes" file; the text itself follows it.
struct MailTextPrefix
{
    static constexpr std::size_t kSize = 278;
    static constexpr std::size_t kTagOffset = 20;
    static constexpr std::size_t kTagBytes = 20;  // 19 characters of the tag and a zero byte
    static constexpr std::size_t kHeaderOffset = 40;

    std::array<std::uint8_t, 16> marker{};
    std::int32_t one = 1;
    std::array<std::uint8_t, kTagBytes> tag{};
    MailHeader header;

    // A new prefix: the marker, 1 and the first 19 characters of the tag, zero-padded.
    static MailTextPrefix For(std::string_view area_tag, const MailHeader& header);

    bool Read(std::span<const std::uint8_t> bytes);
    bool Write(std::span<std::uint8_t> bytes) const;
};

}  // namespace core
