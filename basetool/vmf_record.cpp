#include "basetool/vmf_record.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "basetool/fixed_text.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_records.h"
#include "core/util/byte_fields.h"

namespace basetool {
namespace {

namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kOneOffset = 16;  // the int32 behind the marker
constexpr std::size_t kTagOffset = core::MailTextPrefix::kTagOffset;
constexpr std::size_t kHeader = core::MailTextPrefix::kHeaderOffset;

struct TextField
{
    std::size_t header_at;  // inside the header record
    std::size_t chars;      // in the base's record
    std::size_t vmf_at;
    std::size_t vmf_chars;
};
constexpr TextField kTexts[] = {
    {H::kSubject, kSubjectChars, vmf::kSubject, vmf::kSubjectChars},
    {H::kDate, kDateChars, vmf::kDate, vmf::kDateChars},
    {H::kTo, kNameChars, vmf::kTo, vmf::kNameChars},
    {H::kFrom, kNameChars, vmf::kFrom, vmf::kNameChars},
};

// The numeric fields a vmf record carries: header offset, vmf offset, width.
struct NumberField
{
    std::size_t header_at;
    std::size_t vmf_at;
    std::size_t bytes;
};
constexpr NumberField kNumbers[] = {
    {H::kStatus, vmf::kStatus, 4},
    {H::kMsgIdSerial, vmf::kMsgIdSerial, 4},
    {H::kReceptionTime, vmf::kReceptionTime, 4},
    {H::kTextLength, vmf::kTextLength, 4},
    {H::kAttributes, vmf::kAttributes, 2},
    {H::kOrigin, vmf::kOrigin, 8},
    {H::kDestination, vmf::kDestination, 8},
};

// Byte ranges [from, to) of the header that a conversion copies as they are.
struct Range
{
    std::size_t from, to;
};
constexpr Range kHdrFromPrefix[] = {{164, 192}, {194, 196}, {198, 218}, {222, 234}};
constexpr Range kPrefixFromHdr[] = {{168, 192}, {194, 196}, {198, 218}, {222, 234}};

void NormaliseTexts(std::span<const std::uint8_t> from, std::span<std::uint8_t> to)
{
    for (const TextField& f : kTexts)
        StrToFixed(to, f.header_at, f.chars, FixedToStr(from, f.header_at, f.chars));
}

void CopyRanges(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::span<const Range> ranges)
{
    for (const Range& r : ranges)
        std::memcpy(to.data() + r.from, from.data() + r.from, r.to - r.from);
}

std::span<const std::uint8_t> HeaderOf(const MesPrefix& prefix)
{
    return std::span<const std::uint8_t>(prefix).subspan(kHeader, kHdrSize);
}

std::span<std::uint8_t> HeaderOf(MesPrefix& prefix)
{
    return std::span<std::uint8_t>(prefix).subspan(kHeader, kHdrSize);
}

}  // namespace

std::string vmf::GetText(const VmfHeader& header, std::size_t at, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(header[at], capacity);
    return std::string(reinterpret_cast<const char*>(header.data() + at + 1), length);
}

void vmf::PutText(VmfHeader& header, std::size_t at, std::size_t capacity, std::string_view text)
{
    const std::size_t length = std::min(text.size(), capacity);
    header[at] = static_cast<std::uint8_t>(length);
    std::memset(header.data() + at + 1, 0, capacity);
    std::memcpy(header.data() + at + 1, text.data(), length);
}

std::int32_t VmfTextLength(const VmfHeader& header)
{
    return le::GetI32(header, vmf::kTextLength);
}

void MesHeaderToVmf(const MesPrefix& prefix, VmfHeader& out)
{
    out.fill(0);
    const auto header = HeaderOf(prefix);
    le::PutI32(out, vmf::kKind, le::GetI32(prefix, kOneOffset));
    vmf::PutText(out, vmf::kAreaTag, vmf::kAreaTagChars, FixedToStr(prefix, kTagOffset, kTagChars));
    for (const TextField& f : kTexts)
        vmf::PutText(out, f.vmf_at, f.vmf_chars, FixedToStr(header, f.header_at, f.chars));
    for (const NumberField& f : kNumbers)
        std::memcpy(out.data() + f.vmf_at, header.data() + f.header_at, f.bytes);
}

void VmfToMesHeader(const VmfHeader& header, MesPrefix& out)
{
    out.fill(0);
    le::PutBytes(out, 0, core::kMsgBaseMarker);
    le::PutI32(out, kOneOffset, le::GetI32(header, vmf::kKind));
    StrToFixed(out, kTagOffset, kTagChars, vmf::GetText(header, vmf::kAreaTag, vmf::kAreaTagChars));
    const auto h = HeaderOf(out);
    for (const TextField& f : kTexts)
        StrToFixed(h, f.header_at, f.chars, vmf::GetText(header, f.vmf_at, f.vmf_chars));
    for (const NumberField& f : kNumbers)
        std::memcpy(h.data() + f.header_at, header.data() + f.vmf_at, f.bytes);
    le::PutI32(h, H::kRecordSize, static_cast<std::int32_t>(kHdrSize));
    // The creation time from the date text, as the station's writers store it.
    core::MailHeader decoded;
    (void)decoded.Read(h);
    core::areadb::RecomputeCreationTime(decoded);
    le::PutI32(h, H::kCreationTime, decoded.creation_time);
}

void MesHeaderToHdr(const MesPrefix& prefix, HdrRecord& out)
{
    const auto header = HeaderOf(prefix);
    NormaliseTexts(header, out);
    CopyRanges(header, out, kHdrFromPrefix);
}

void HdrToMesHeader(const HdrRecord& header, MesPrefix& out)
{
    le::PutBytes(out, 0, core::kMsgBaseMarker);
    le::PutI32(out, kOneOffset, 1);
    const auto h = HeaderOf(out);
    NormaliseTexts(header, h);
    le::PutI32(h, H::kRecordSize, static_cast<std::int32_t>(kHdrSize));
    CopyRanges(header, h, kPrefixFromHdr);
}

}  // namespace basetool
