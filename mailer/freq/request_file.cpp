#include "mailer/freq/request_file.h"

#include "mailer/bbs/files_bbs.h"

namespace mailer {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

void AddLine(std::string_view line, std::vector<RequestLine>& out)
{
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::size_t at = 0;
    const auto word = [&line, &at] {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        return line.substr(start, at - start);
    };
    const std::string_view name = word();
    if (name.empty())
        return;
    const std::string_view second = word();
    RequestLine r;
    r.name.assign(name);
    if (second.starts_with('!'))
        r.password.assign(second.substr(1));
    out.push_back(std::move(r));
}

}  // namespace

std::vector<RequestLine> ParseRequestFile(std::string_view bytes)
{
    bytes = bytes.substr(0, kRequestFileMax);
    std::vector<RequestLine> lines;
    while (!bytes.empty()) {
        // One read of the line buffer: up to and including the LF, at most 199 characters.
        std::size_t length = bytes.find('\n');
        length = length == std::string_view::npos ? bytes.size() : length + 1;
        if (length > kRequestLineMax)
            length = kRequestLineMax;
        AddLine(bytes.substr(0, length), lines);
        bytes.remove_prefix(length);
    }
    return lines;
}

bool IsServableRequestName(std::string_view name)
{
    if (!IsPlainRequestName(name))
        return false;
    for (const char c : name) {
        if (IsControl(c))
            return false;
    }
    return true;
}

std::string PrintableRequestText(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (IsControl(c))
            c = '?';
    }
    return out;
}

}  // namespace mailer
