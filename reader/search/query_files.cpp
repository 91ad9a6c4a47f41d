#include "reader/search/query_files.h"

#include "core/config/config_list.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace reader {

namespace win = platform::win;

std::string QueryLineOfFileLine(std::string_view file_line)
{
    std::string line(file_line);
    if (line.find('\t') == std::string::npos)
        for (char& c : line)
            if (c == ',')
                c = '\t';
    return line;
}

std::string CopyToFileOf(std::string_view query_path)
{
    std::string path(query_path);
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".sda";
}

bool SaveQueryFile(const std::string& path, const std::vector<std::string>& lines, std::string_view copy_to_tag)
{
    if (win::WriteTextLines(path, lines, win::LineEnd::Lf) != win::FileError::None)
        return false;
    const std::string sda = CopyToFileOf(path);
    (void)win::DeleteFile(sda);
    const std::string tag = core::Trimmed(copy_to_tag);
    if (tag.size() > 1) {
        core::CConfigList list;
        list.AddTail(tag);
        (void)list.SaveList(sda, 0);
    }
    return true;
}

bool LoadQueryFile(const std::string& path, std::vector<std::string>& lines, std::string& copy_to_tag)
{
    std::vector<std::string> file_lines;
    if (win::ReadTextLines(path, file_lines) != win::FileError::None)
        return false;
    lines.clear();
    for (const std::string& l : file_lines)
        if (!l.empty())
            lines.push_back(QueryLineOfFileLine(l));
    core::CConfigList sda;
    if (sda.LoadList(CopyToFileOf(path), 0) == 1 && sda.GetCount() > 0)
        copy_to_tag = sda.GetAt(0);
    return true;
}

bool SaveResultFile(const std::string& path, const std::vector<std::string>& rows)
{
    std::vector<std::string> oem;
    oem.reserve(rows.size());
    for (const std::string& r : rows)
        oem.push_back(win::AnsiToOem(r));
    return win::WriteTextLines(path, oem, win::LineEnd::Lf) == win::FileError::None;
}

bool LoadResultFile(const std::string& path, std::vector<std::string>& rows)
{
    std::vector<std::string> lines;
    if (win::ReadTextLines(path, lines) != win::FileError::None)
        return false;
    rows.clear();
    for (const std::string& l : lines)
        if (!l.empty())
            rows.push_back(win::OemToAnsi(l));
    return true;
}

}  // namespace reader
