#include "platform/win/profile_document.h"

#include "platform/win/code_page.h"

namespace platform::win {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A line break inside a name or value would start a line of its own in the file, i.e. another key: each
// becomes a blank.
std::string OneLine(std::string_view text)
{
    std::string s(text);
    for (auto& c : s) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return s;
}

}  // namespace

ProfileDocument::Line ProfileDocument::ParseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    const std::string_view t = Trim(text);
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[') {
        line.kind = Kind::Header;
        const auto close = t.find(']');
        line.name =
            std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else {
        line.kind = Kind::Entry;
        const auto eq = t.find('=');
        if (eq == std::string_view::npos) {
            line.name = std::string(t);  // a key without a value
        } else {
            line.name = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
    return line;
}

ProfileDocument ProfileDocument::Parse(std::string_view bytes)
{
    ProfileDocument doc;
    std::size_t pos = 0;
    bool first = true;
    while (pos < bytes.size()) {
        auto nl = bytes.find('\n', pos);
        std::string_view text = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            if (first)
                doc.m_crlf = true;
        }
        first = false;
        doc.m_lines.push_back(ParseLine(text));
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    return doc;
}

std::string ProfileDocument::Serialize() const
{
    const std::string_view eol = m_crlf ? "\r\n" : "\n";
    std::string out;
    for (const auto& l : m_lines) {
        out += l.text;
        out += eol;
    }
    return out;
}

bool ProfileDocument::SectionRange(std::string_view section, std::size_t& header, std::size_t& end) const
{
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Kind::Header || !EqualsNoCaseAnsi(m_lines[i].name, wanted))
            continue;
        header = i;
        end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != Kind::Header)
            ++end;
        return true;
    }
    return false;
}

const std::string* ProfileDocument::Find(std::string_view section, std::string_view key) const
{
    std::size_t header = 0;
    std::size_t end = 0;
    if (!SectionRange(section, header, end))
        return nullptr;
    const std::string_view wanted = Trim(key);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry && EqualsNoCaseAnsi(m_lines[i].name, wanted))
            return &m_lines[i].value;
    }
    return nullptr;
}

std::vector<std::string> ProfileDocument::SectionLines(std::string_view section) const
{
    std::vector<std::string> out;
    std::size_t header = 0;
    std::size_t end = 0;
    if (!SectionRange(section, header, end))
        return out;
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line& l = m_lines[i];
        if (l.kind != Kind::Entry)
            continue;
        const bool has_value = l.text.find('=') != std::string::npos;
        out.push_back(has_value ? l.name + "=" + l.value : l.name);
    }
    return out;
}

std::size_t ProfileDocument::AppendSection(std::string_view section)
{
    if (!m_lines.empty() && m_lines.back().kind != Kind::Blank)
        m_lines.push_back(ParseLine(""));
    m_lines.push_back(ParseLine('[' + OneLine(Trim(section)) + ']'));
    return m_lines.size() - 1;
}

void ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string k = OneLine(Trim(key));
    const std::string text = k + "=" + OneLine(value);
    std::size_t header = 0;
    std::size_t end = 0;
    if (!SectionRange(section, header, end)) {
        AppendSection(section);
        m_lines.push_back(ParseLine(text));
        return;
    }
    std::size_t insert_at = header + 1;
    for (std::size_t i = header + 1; i < end; ++i) {
        Line& l = m_lines[i];
        if (l.kind != Kind::Entry)
            continue;
        if (EqualsNoCaseAnsi(l.name, k)) {
            // The key keeps the spelling it has in the file.
            l = ParseLine(l.name + "=" + OneLine(value));
            return;
        }
        insert_at = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert_at), ParseLine(text));
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key)
{
    std::size_t header = 0;
    std::size_t end = 0;
    if (!SectionRange(section, header, end))
        return false;
    const std::string_view wanted = Trim(key);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry && EqualsNoCaseAnsi(m_lines[i].name, wanted)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool ProfileDocument::DeleteSection(std::string_view section)
{
    std::size_t header = 0;
    std::size_t end = 0;
    if (!SectionRange(section, header, end))
        return false;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

void ProfileDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines)
{
    std::size_t header = 0;
    std::size_t end = 0;
    if (SectionRange(section, header, end)) {
        // Blank lines that end the section stay, so it keeps its distance from the next one.
        while (end > header + 1 && m_lines[end - 1].kind == Kind::Blank)
            --end;
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header + 1),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    } else {
        header = AppendSection(section);
    }
    std::vector<Line> fresh;
    for (const auto& l : lines)
        fresh.push_back(ParseLine(OneLine(l)));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(header + 1), fresh.begin(), fresh.end());
}

}  // namespace platform::win
