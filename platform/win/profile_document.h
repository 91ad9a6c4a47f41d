#pragma once
// The parsed form of an INI file with the lookup rules of private-profile files: section and key names compared
// without regard to case, names and values trimmed of blanks, the first section and the first key of a name win.
// Lines the program does not change (comments, blank lines, everything of other keys) are written back as they
// were read, so a hand-edited file keeps its look.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::win {

class ProfileDocument
{
public:
    static ProfileDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // The trimmed value of the key (quotes not stripped), or nullptr when the section or key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;
    // The entries of the section as "key=value" lines (trimmed), in file order; empty when it is missing.
    std::vector<std::string> SectionLines(std::string_view section) const;

    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // Replaces every line of the section by the given "key=value" lines (the section is created when missing).
    void ReplaceSection(std::string_view section, const std::vector<std::string>& lines);

private:
    enum class Kind { Blank, Comment, Header, Entry };
    struct Line
    {
        Kind kind = Kind::Blank;
        std::string text;   // as written in the file
        std::string name;   // section name of a header, key of an entry (trimmed)
        std::string value;  // value of an entry (trimmed)
    };

    static Line ParseLine(std::string_view text);
    // Index of the first header of the section and the index behind its last line; false when missing.
    bool SectionRange(std::string_view section, std::size_t& header, std::size_t& end) const;
    std::size_t AppendSection(std::string_view section);

    std::vector<Line> m_lines;
    bool m_crlf = false;  // the file came with CR LF line ends and is written back so
};

}  // namespace platform::win
