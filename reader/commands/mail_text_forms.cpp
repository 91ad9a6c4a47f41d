#include "reader/commands/mail_text_forms.h"

#include <algorithm>

#include "platform/win/code_page.h"

namespace reader {

namespace pw = platform::win;

namespace {

void KludgeMarksToAt(std::string& text)
{
    std::replace(text.begin(), text.end(), '\x01', '@');
}

std::string JoinLines(const std::vector<std::string>& lines, const std::vector<int>* rows)
{
    std::string out;
    bool first = true;
    const auto add = [&](const std::string& line) {
        if (!first)
            out += "\r\n";
        first = false;
        out += line;
    };
    if (rows) {
        for (const int row : *rows)
            if (row >= 0 && static_cast<std::size_t>(row) < lines.size())
                add(lines[static_cast<std::size_t>(row)]);
    } else {
        for (const std::string& line : lines)
            add(line);
    }
    return out;
}

std::string HeaderBlock(const ShownText& shown, bool with_date)
{
    const ShownFields& f = shown.fields;
    std::string block = "AREA: " + shown.area_text + "\r\n";
    block += "FROM: " + f.sender + "  " + f.sender_address + "\r\n";
    if (with_date)
        block += "DATE: " + f.date + "\r\n";
    block += "TO  : " + f.recipient + "  " + f.recipient_address + "\r\n";
    block += "SUBJ: " + f.subject + "\r\n\r\n";
    return block;
}

}  // namespace

std::string MailAsText(const ShownText& shown, bool allow_selection)
{
    std::string text = HeaderBlock(shown, true);
    if (shown.shown_in_oem)
        text = pw::AnsiToOem(text);
    const bool selection = allow_selection && !shown.selected.empty();
    text += JoinLines(shown.lines, selection ? &shown.selected : nullptr);
    text += "\r\n";
    KludgeMarksToAt(text);
    return text;
}

std::string MailAsClipboardText(const ShownText& shown)
{
    std::string body = JoinLines(shown.lines, nullptr);
    if (shown.shown_in_oem)
        body = pw::OemToAnsi(body);
    std::string text = HeaderBlock(shown, false) + body;
    if (text.size() > kClipboardTextLimit)
        text.resize(kClipboardTextLimit);
    KludgeMarksToAt(text);
    return text;
}

std::string SelectedLinesText(const ShownText& shown)
{
    std::string text = JoinLines(shown.lines, &shown.selected);
    if (shown.selected.empty())
        return {};
    if (shown.shown_in_oem)
        text = pw::OemToAnsi(text);
    KludgeMarksToAt(text);
    return text;
}

std::string ForwardBlock(const ForwardFields& forward)
{
    const ShownFields& f = forward.fields;
    std::string block = "====================<Forward Summary>==========================\r\n";
    block += "| FORWARDED BY " + forward.user_name + " (" + forward.own_address + ")\r\n";
    block += "| AREA: " + forward.area_tag + " (" + forward.area_description + ")\r\n";
    block += "| FROM: " + f.sender + ", " + f.sender_address + " (" + f.date + ")\r\n";
    block += "| TO  : " + f.recipient + "\r\n";
    block += "| SUBJ: " + f.subject + "\r\n";
    block += "=====================<Begin Forward>===========================\r\n\r\n";
    return block;
}

std::string WithoutCr(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}

}  // namespace reader
