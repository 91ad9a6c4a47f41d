#include "mailproc/tic/tic_file.h"

#include <cstdlib>

#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimTrailing(std::string_view line)
{
    while (!line.empty() && (line.back() == '\t' || line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    return line;
}

std::optional<std::uint32_t> Hex(std::string_view text)
{
    const std::string digits(text.substr(0, text.find_first_of(" \t")));
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

void AddDescription(TicFile& tic, std::string_view value)
{
    if (tic.description.size() < kMaxTicDescriptionLines)
        tic.description.emplace_back(value);
}

}  // namespace

void ParseTicLine(std::string_view line, TicFile& tic)
{
    if (line.size() > kMaxTicLine)
        line = line.substr(0, kMaxTicLine);
    line = TrimTrailing(line);
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string keyword = pw::UpperAnsi(line.substr(start, end - start));
    while (end < line.size() && IsBlank(line[end]))
        ++end;
    const std::string_view value = line.substr(end);

    if (keyword == "AREA") {
        tic.area = value;
    } else if (keyword == "AREADESC") {
        tic.area_desc = value;
    } else if (keyword == "FILE") {
        tic.file = value;
    } else if (keyword == "FROM") {
        tic.from = value;
    } else if (keyword == "PW") {
        tic.password = value;
    } else if (keyword == "CRC") {
        tic.crc = Hex(value);
    } else if (keyword == "FIRSTTIMECHECK") {
        if (const auto seconds = Hex(value))
            tic.first_check = static_cast<std::time_t>(*seconds);
    } else if (keyword == "DESC") {
        if (tic.description.empty())
            AddDescription(tic, value);
    } else if (keyword == "LDESC") {
        if (!tic.description_from_ldesc) {
            tic.description.clear();  // the long description replaces the short one
            tic.description_from_ldesc = true;
        }
        AddDescription(tic, value);
    }
}

TicFile ParseTicText(std::string_view text)
{
    TicFile tic;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        ParseTicLine(text.substr(0, lf), tic);
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
    }
    return tic;
}

bool ReadTicFile(const std::string& path, TicFile& out)
{
    pw::FileInfo info;
    if (pw::GetFileInfo(path, info) != pw::FileError::None || info.is_directory || info.size > kMaxTicFileSize)
        return false;
    pw::TextReader reader;
    if (reader.Open(path) != pw::FileError::None)
        return false;
    out = TicFile{};
    // The file is small (kMaxTicFileSize), so a line is read whole and cut when it is taken.
    std::string line;
    while (reader.ReadLine(line))
        ParseTicLine(line, out);
    return true;
}

bool IsPlainTicName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool IsTicFileName(std::string_view name)
{
    if (!IsPlainTicName(name))
        return false;
    const std::string upper = pw::UpperAnsi(name);
    return upper != "FILES.BBS" && upper != "FILES.BAK";
}

std::string WithoutControlChars(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            out.push_back(c);
    }
    return out;
}

}  // namespace mailproc
