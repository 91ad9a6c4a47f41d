#include "reader/editor/mail_composer.h"

#include <cstdio>
#include <cstdlib>

#include "core/address/address_text.h"
#include "core/lang/fido_date.h"
#include "core/lang/version_info.h"
#include "core/mail/kludge_lists.h"
#include "core/msgbase/netmail_writer.h"
#include "core/text/mail_reflow.h"
#include "core/text/text_rewrite.h"
#include "platform/win/code_page.h"

namespace reader {
namespace {

namespace pw = platform::win;

constexpr std::size_t kOriginRoom = 65;
constexpr std::uint16_t kAttrPrivate = 0x0001;
constexpr std::uint16_t kAttrCrash = 0x0002;
constexpr std::uint16_t kAttrFileAttach = 0x0010;
constexpr std::uint16_t kAttrKillSent = 0x0080;
constexpr std::uint16_t kAttrReturnReceipt = 0x1000;

template <class... Args> std::string Kludge(const char* format, Args... args)
{
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return std::string(1, '\x01') + line + "\r\n";
}

// The CP1251 letters 'Н' (0xCD, CP866's soft CR once converted) and 'р' (0xF0) as the Latin 'H' and 'p'; only
// with the Russian code pages, where those bytes are these letters.
void ReplaceSoftCrLetters(std::string& text)
{
    const pw::CodePagePair pair = pw::CurrentCodePages();
    if (pair.oem != pw::CodePage::Cp866 || pair.ansi != pw::CodePage::Cp1251)
        return;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) == 0xCD)
            c = 'H';
        else if (static_cast<unsigned char>(c) == 0xF0)
            c = 'p';
    }
}

// A header text field: the conversion when asked, then the letter replacement unless it is a file name.
std::string HeaderField(std::string text, bool convert, bool file_name)
{
    if (convert)
        (void)core::ConvertOutgoingChars(text);  // a header field stays far below the limit
    if (!file_name)
        ReplaceSoftCrLetters(text);
    return pw::AnsiToOem(text);
}

}  // namespace

bool ReadMailAddress(std::string_view text, core::MailHeader::Address& out)
{
    int zone = 0, net = 0, node = 0, point = 0;
    if (core::ParseAddress(text, zone, net, &node, &point) < 3)
        return false;
    for (const int v : {zone, net, node, point})
        if (v < 0 || v > 0xFFFF)
            return false;
    out = {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
           static_cast<std::uint16_t>(point)};
    return true;
}

std::string CutOriginText(std::string_view origin, std::string_view own_address)
{
    const std::size_t room = own_address.size() >= kOriginRoom ? 0 : kOriginRoom - own_address.size();
    return std::string(origin.substr(0, room));
}

std::uint32_t KludgeSerial(std::string_view line)
{
    // the words: "\x01REPLY:" (or MSGID:), the address, the serial
    std::size_t at = line.find(' ');
    if (at == std::string_view::npos)
        return 0;
    at = line.find_first_not_of(' ', at);
    at = at == std::string_view::npos ? at : line.find(' ', at);
    if (at == std::string_view::npos)
        return 0;
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos)
        return 0;
    const std::string word(line.substr(at, line.find_first_of(" \r\n", at) - at));
    return static_cast<std::uint32_t>(std::strtoul(word.c_str(), nullptr, 16));
}

std::string FullAddressText(const core::MailHeader::Address& a)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d/%d.%d", a.zone, a.net, a.node, a.point);
    return text;
}

std::string ReplyArgument(std::string_view msgid, const core::MailHeader& answered)
{
    return msgid.empty() ? FullAddressText(answered.origin) : std::string(msgid);
}

ComposeResult ComposeMail(const MailDraft& d, const DraftStamp& stamp, const DirectRoute* direct_route,
                          core::MailHeader& h, std::string& text)
{
    const bool change = d.mode == DraftMode::Change;
    core::MailHeader::Address origin;
    if (!ReadMailAddress(d.own_address, origin) && !d.bbs_area)
        return ComposeResult::InvalidOwnAddress;
    core::MailHeader::Address destination;
    if (d.netmail && !ReadMailAddress(d.destination, destination))
        return ComposeResult::InvalidDestination;

    std::string raw;
    if (d.netmail) {
        raw += Kludge("INTL %d:%d/%d %d:%d/%d", destination.zone, destination.net, destination.node, origin.zone,
                      origin.net, origin.node);
        if (origin.point != 0)
            raw += Kludge("FMPT %d", origin.point);
        if (destination.point != 0)
            raw += Kludge("TOPT %d", destination.point);
    }
    raw += Kludge("MSGID: %s %x", d.own_address.c_str(), stamp.serial);
    if (change) {
        if (!d.kept_reply_line.empty())
            raw += d.kept_reply_line + "\r\n";
    } else if (!d.reply_argument.empty()) {
        raw += Kludge("REPLY: %s", d.reply_argument.c_str());
    }
    std::string extra;
    core::BuildExtraKludges(extra, true);
    raw += extra;
    raw += Kludge("PID: %s", core::GetVersionText(0).c_str());

    std::string header_lines = d.header_lines, body = d.body, footer = d.footer;
    if (d.char_conversion) {
        // The conversion may make the text longer than a mail text can be: then nothing is saved.
        const std::size_t before = header_lines.size() + body.size() + footer.size();
        if (!core::ConvertOutgoingChars(header_lines) || !core::ConvertOutgoingChars(body) ||
            !core::ConvertOutgoingChars(footer))
            return ComposeResult::ConvertedTextTooLong;
        const std::size_t after = header_lines.size() + body.size() + footer.size();
        if (after > before && after > core::kMaxConvertedText)
            return ComposeResult::ConvertedTextTooLong;
    }
    if (change) {
        raw += body;
    } else {
        raw += header_lines + "\r\n";
        raw += body + "\r\n\r\n";
        raw += footer + "\r\n";
        std::string tearline;
        core::BuildTearline(tearline, false);
        raw += tearline + "\r\n";
        if (!d.netmail || d.netmail_origin)
            raw += " * Origin: " + CutOriginText(d.origin_text, d.own_address) + " (" + d.own_address + ")";
        else
            raw += "\r\n";
    }
    ReplaceSoftCrLetters(raw);
    std::string expanded;
    core::ExpandTabs(raw, expanded);
    text = pw::AnsiToOem(expanded);

    h = core::MailHeader{};
    h.subject.Set(HeaderField(d.subject, d.char_conversion && !d.file_attach, d.file_attach));
    h.date.Set(core::FormatFidoDate(static_cast<std::time_t>(stamp.now)));
    h.to.Set(HeaderField(d.to, d.char_conversion, false));
    h.from.Set(HeaderField(d.from, d.char_conversion, false));
    h.record_size = static_cast<std::int32_t>(core::MailHeader::kSize);
    h.status = core::kMailToExport | core::kMailRead;
    if (d.do_not_scan)
        h.status |= core::kMailFrozen;
    h.msgid_serial = stamp.serial;
    h.reception_time = static_cast<std::int32_t>(stamp.now);
    h.text_length = static_cast<std::int32_t>(text.size() + 1);
    if (d.is_private)
        h.attributes |= kAttrPrivate;
    if (d.netmail) {
        if (d.file_attach)
            h.attributes |= kAttrFileAttach;
        if (d.send_direct)
            h.attributes |= kAttrCrash;
        if (d.request_receipt)
            h.attributes |= kAttrReturnReceipt;
        if (d.kill_after_send)
            h.attributes |= kAttrKillSent;
        h.destination = destination;
        if (direct_route) {
            h.status |= core::kMailDirectRoute;
            h.route_net = direct_route->net;
            h.route_zone = direct_route->zone;
            h.route_node = direct_route->node;
        }
    }
    h.origin = origin;
    h.reply_serial = d.reply_serial;
    if (change && KludgeSerial(d.kept_reply_line) != 0)
        h.reply_serial = KludgeSerial(d.kept_reply_line);
    return ComposeResult::Ok;
}

}  // namespace reader
