#include "mailer/fax/fax_response.h"

#include <cctype>
#include <charconv>

namespace mailer {

namespace {

enum class Effect { FaxConnection, Ok, Connect, Error, Session, Hangup, PageStatus, RemoteId, EndOfPage };

struct Prefix
{
    std::string_view text;
    Effect effect;
    bool logged;
};

// In the order they are tried: "+FCO" before "+FCS" and the rest, as the modems' answers overlap.
constexpr Prefix kPrefixes[] = {
    {"+FCO", Effect::FaxConnection, true}, {"OK", Effect::Ok, false},           {"CONNECT", Effect::Connect, false},
    {"NO CARRIER", Effect::Error, false},  {"ERROR", Effect::Error, false},     {"+FDCS", Effect::Session, true},
    {"+FHNG", Effect::Hangup, true},       {"+FPTS", Effect::PageStatus, true}, {"+FTSI", Effect::RemoteId, true},
    {"+FET", Effect::EndOfPage, true},     {"+FHS", Effect::Hangup, true},      {"+FCS", Effect::Session, true},
    {"+FPS", Effect::PageStatus, true},    {"+FTI", Effect::RemoteId, true},
};

bool StartsNoCase(std::string_view line, std::string_view prefix)
{
    if (line.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != prefix[i])
            return false;
    return true;
}

// The value after the prefix: its colon (when there is one) skipped.
std::string_view ValueAfter(std::string_view line, std::size_t prefix_size)
{
    std::string_view value = line.substr(prefix_size);
    if (!value.empty() && value.front() == ':')
        value.remove_prefix(1);
    return value;
}

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// One "%d" as a scan reads it: blanks, a sign, digits; false (out unchanged) without digits.
bool ReadNumber(std::string_view& text, int& out)
{
    SkipBlanks(text);
    int value = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    out = value;
    return true;
}

// "%d,%d,%d,%d,%d,%d,%d,%d": as many as can be read, in order.
void ReadSession(std::string_view text, std::array<int, 8>& out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) {
            SkipBlanks(text);
            if (text.empty() || text.front() != ',')
                return;
            text.remove_prefix(1);
        }
        if (!ReadNumber(text, out[i]))
            return;
    }
}

}  // namespace

std::string ParseFaxResponse(std::string_view line, FaxResponseState& state)
{
    for (const Prefix& prefix : kPrefixes) {
        if (!StartsNoCase(line, prefix.text))
            continue;
        std::string_view value = ValueAfter(line, prefix.text.size());
        switch (prefix.effect) {
        case Effect::FaxConnection: state.fax_connection = true; break;
        case Effect::Ok: state.ok = true; break;
        case Effect::Connect: state.connect = true; break;
        case Effect::Error:
            state.error = true;
            state.hangup_code = 0;
            break;
        case Effect::Session: ReadSession(value, state.session); break;
        case Effect::Hangup: (void)ReadNumber(value, state.hangup_code); break;
        case Effect::PageStatus: (void)ReadNumber(value, state.page_status); break;
        case Effect::EndOfPage: (void)ReadNumber(value, state.end_of_page); break;
        case Effect::RemoteId: state.remote_id = std::string(value); break;
        }
        return prefix.logged ? "FAX: REMOTE: " + std::string(prefix.text) : std::string();
    }
    return {};
}

}  // namespace mailer
