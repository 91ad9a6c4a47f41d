#include "reader/mailops/crosspost.h"

#include <cstdio>

#include "core/lang/fido_date.h"
#include "platform/win/code_page.h"

namespace reader {

namespace pw = platform::win;

namespace {

bool IsTearLine(std::string_view line_and_rest)
{
    if (!line_and_rest.starts_with("---"))
        return false;
    return line_and_rest.size() == 3 || line_and_rest[3] == '\r' || line_and_rest[3] == ' ';
}

std::string AddressText(const core::MailHeader::Address& a)
{
    char text[48];
    if (a.point != 0)
        std::snprintf(text, sizeof text, "%u:%u/%u.%u", a.zone, a.net, a.node, a.point);
    else
        std::snprintf(text, sizeof text, "%u:%u/%u", a.zone, a.net, a.node);
    return text;
}

core::MailHeader::Address ParseOwnAddress(std::string_view text)
{
    core::MailHeader::Address a;
    unsigned short zone = 0, net = 0, node = 0, point = 0;
    const std::string copy(text);
    (void)std::sscanf(copy.c_str(), "%hu:%hu/%hu.%hu", &zone, &net, &node, &point);
    a.zone = zone;
    a.net = net;
    a.node = node;
    a.point = point;
    return a;
}

std::string HeaderText(const CrosspostSource& source, const CrosspostFrame& frame)
{
    if (frame.style != CrosspostStyle::Summary)
        return {};
    const std::string sender = pw::OemToAnsi(source.header.from.Get());
    const std::string ansi = "====================<Crosspost Summary>==========================\r"
                             "| Crossposted by " +
                             frame.user_name + " (" + source.area_address + ")\r| Origin Area: " + source.area_tag +
                             " (" + source.area_description + ")\r| Original mail was from " + sender + " (" +
                             AddressText(source.header.origin) +
                             ")\r====================< Begin Crosspost >==========================\r";
    return pw::AnsiToOem(ansi);
}

std::string FooterText(const CrosspostSource& source, const CrosspostFrame& frame)
{
    switch (frame.style) {
    case CrosspostStyle::Summary: return "======================< End Crosspost >==========================\r";
    case CrosspostStyle::CrosspostedIn: {
        std::string footer = "| Originally in " + source.area_tag + "\r";
        for (const std::string& tag : frame.target_tags)
            footer += "| Crossposted in " + tag + "\r";
        return pw::AnsiToOem(footer);
    }
    case CrosspostStyle::Unmodified: break;
    }
    return {};
}

}  // namespace

std::string StripForCrosspost(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t cr = text.find('\r', at);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr + 1;
        const std::string_view line = text.substr(at, end - at);
        if (IsTearLine(text.substr(at)))
            break;
        if (!line.starts_with('\x01'))
            out += line;
        at = end;
    }
    return out;
}

void BuildCrosspostMail(const CrosspostSource& source, const CrosspostFrame& frame, std::string_view own_address,
                        std::uint32_t serial, std::int64_t now, core::MailHeader& header, std::string& text)
{
    char msgid[160];
    std::snprintf(msgid, sizeof msgid, "\x01MSGID: %.100s %x\r", std::string(own_address).c_str(), serial);
    text = msgid;
    text += frame.extra_kludges;
    text += "\x01PID: " + frame.pid + "\r";
    text += HeaderText(source, frame);
    text += StripForCrosspost(source.text);
    text += FooterText(source, frame);
    text += frame.tearline;
    text += "\r * Origin: " + frame.origin + " (" + std::string(own_address) + ")\r";

    // A fresh header: only the subject comes from the original, so that its attributes, addresses and links
    // do not travel into the other areas.
    header = core::MailHeader{};
    header.subject = source.header.subject;
    header.from.Set(pw::AnsiToOem(frame.user_name));
    header.to.Set("All");
    header.date.Set(core::FormatFidoDate(static_cast<std::time_t>(now)));
    header.creation_time = static_cast<std::int32_t>(now);
    header.reception_time = static_cast<std::int32_t>(now);
    header.origin = ParseOwnAddress(own_address);
    header.status = core::kMailToExport;
    header.msgid_serial = serial;
    header.record_size = static_cast<std::int32_t>(core::MailHeader::kSize);
    header.text_length = static_cast<std::int32_t>(text.size() + 1);
}

}  // namespace reader
