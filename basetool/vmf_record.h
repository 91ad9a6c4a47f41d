#pragma once
// The tool's packed form of a mail: the 227-byte vmf header, followed at once by the mail's text (text length
// bytes); a vmf stream is such records one after another, with no file header and no end mark. Also the
// converters between it and the message base's own records: the 278-byte text prefix of a ".mes" file and the
// 238-byte header of a ".hdr" file. Every field is read and written at its offset.
//
// vmf header (little-endian; texts are a length byte and up to the capacity in characters):
//    0  int32   kind (the int32 behind the marker of the text prefix; 1 in the station's files)
//    4  1+20    area tag          25  1+72  subject          98  1+20  date text
//  119  1+36    recipient        156  1+36  sender
//  193  int32   status flags     197  int32 MSGID serial     201  int32 receive time
//  205  int32   text length      209  uint16 FidoNet attributes
//  211  4 x uint16 origin zone, net, node, point           219  4 x uint16 destination

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"

namespace basetool {

inline constexpr std::size_t kVmfHeaderSize = 227;
inline constexpr std::size_t kMesPrefixSize = core::MailTextPrefix::kSize;  // 278
inline constexpr std::size_t kHdrSize = core::MailHeader::kSize;            // 238

using VmfHeader = std::array<std::uint8_t, kVmfHeaderSize>;
using MesPrefix = std::array<std::uint8_t, kMesPrefixSize>;
using HdrRecord = std::array<std::uint8_t, kHdrSize>;

namespace vmf {
enum Offset : std::size_t {
    kKind = 0,
    kAreaTag = 4,
    kSubject = 25,
    kDate = 98,
    kTo = 119,
    kFrom = 156,
    kStatus = 193,
    kMsgIdSerial = 197,
    kReceptionTime = 201,
    kTextLength = 205,
    kAttributes = 209,
    kOrigin = 211,
    kDestination = 219,
};
// Capacities of the length-prefixed texts.
inline constexpr std::size_t kAreaTagChars = 20, kSubjectChars = 72, kDateChars = 20, kNameChars = 36;

// A length-prefixed text: at most its capacity, whatever its length byte says.
std::string GetText(const VmfHeader& header, std::size_t at, std::size_t capacity);
// Stores the text cut to the capacity; the unused bytes behind it are zeroed.
void PutText(VmfHeader& header, std::size_t at, std::size_t capacity, std::string_view text);
}  // namespace vmf

// The number of text bytes that follow the header (may be negative in a damaged stream).
std::int32_t VmfTextLength(const VmfHeader& header);

// The tool's lengths of the text fields in the base's records (characters before their NUL).
inline constexpr std::size_t kTagChars = 19, kSubjectChars = 71, kDateChars = 19, kNameChars = 35;

// Text prefix -> vmf header: kind, area tag, the four texts (by the fixed text rules) and the numeric fields.
void MesHeaderToVmf(const MesPrefix& prefix, VmfHeader& out);
// vmf header -> text prefix, from a zeroed prefix: the marker, kind, area tag, the texts, the numeric fields,
// record size 238 and the creation time computed from the date text as the station's writers compute it.
void VmfToMesHeader(const VmfHeader& header, MesPrefix& out);
// Text prefix -> header record: the prefix's copy of the header with its texts normalised; bytes 192-193,
// 196-197, 218-221 and 234-237 keep the values out held.
void MesHeaderToHdr(const MesPrefix& prefix, HdrRecord& out);
// Header record -> text prefix: marker, 1, the texts, record size 238 and the header's fields; the area tag and
// the bytes the header's copy does not carry keep the values out held.
void HdrToMesHeader(const HdrRecord& header, MesPrefix& out);

}  // namespace basetool
