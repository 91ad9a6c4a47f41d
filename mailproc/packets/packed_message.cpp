#include "mailproc/packets/packed_message.h"

#include <cstdio>

#include "core/util/byte_fields.h"

namespace mailproc {

namespace {

// The text up to its first NUL (a NUL inside would end the field early for every reader), cut to max.
void PutString(std::string& out, std::string_view text, std::size_t max)
{
    text = text.substr(0, text.find('\0'));
    out.append(text.substr(0, max));
    out.push_back('\0');
}

}  // namespace

std::uint16_t PackedAttribute(std::uint16_t stored, bool echomail)
{
    if (echomail)
        return stored & kAttrPrivate;
    return static_cast<std::uint16_t>(
        (stored & (kAttrFileAttached | kAttrReturnReceiptRequest | kAttrIsReturnReceipt)) | kAttrPrivate |
        kAttrKillSent);
}

std::string BuildPackedText(std::string_view stored_text, const PackedTextParts& parts)
{
    std::string text;
    if (parts.echomail)
        text.append("AREA:").append(parts.area_tag).push_back('\r');
    text.append(stored_text.substr(0, kMaxStoredTextRead));
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    text.push_back('\r');
    if (parts.echomail) {
        char line[64];
        std::snprintf(line, sizeof line, "SEEN-BY: %d/%d\r", parts.seen_by_net, parts.seen_by_node);
        text.append(line);
        if (!parts.origin_is_point) {
            std::snprintf(line, sizeof line, "\x01PATH: %hu/%hu\r", parts.origin_net, parts.origin_node);
            text.append(line);
        }
    }
    return text;
}

void AppendPackedMessage(std::string& out, const PackedMessageFields& m)
{
    core::le::AppendU16(out, kPackedMessageType);
    core::le::AppendU16(out, m.orig_node);
    core::le::AppendU16(out, m.dest_node);
    core::le::AppendU16(out, m.orig_net);
    core::le::AppendU16(out, m.dest_net);
    core::le::AppendU16(out, m.attribute);
    core::le::AppendU16(out, 0);
    // Always exactly 20 bytes: the date text blank-padded to 19 characters and a NUL.
    std::string date = m.date.substr(0, m.date.find('\0')).substr(0, kPackedDateSize - 1);
    date.resize(kPackedDateSize - 1, ' ');
    out.append(date);
    out.push_back('\0');
    PutString(out, m.to, kMaxPackedName);
    PutString(out, m.from, kMaxPackedName);
    PutString(out, m.subject, kMaxPackedSubject);
    PutString(out, m.text, std::string::npos);
}

}  // namespace mailproc
