#include "mailproc/nodelist/nodediff_apply.h"

#include <climits>
#include <cstdio>

#include "core/util/path_helpers.h"
#include "mailproc/nodelist/nodelist_crc.h"
#include "mailproc/nodelist/nodelist_files.h"
#include "mailproc/nodelist/nodelist_log.h"
#include "mailproc/nodelist/nodelist_text.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr std::size_t kMaxDiffLine = 1023;

std::string DayText(int day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", day);
    return text;
}

// The count of a command line: the number behind its letter as atoi reads it (0 when none).
long long CommandCount(std::string_view line)
{
    std::size_t p = 1;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    bool negative = false;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        negative = line[p++] == '-';
    long long value = 0;
    for (; p < line.size() && line[p] >= '0' && line[p] <= '9'; ++p)
        value = std::min<long long>(value * 10 + (line[p] - '0'), INT_MAX);
    return negative ? -value : value;
}

// A line as it is written: its LF as CR LF.
void Put(std::string& out, std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        out.append(line.substr(0, line.size() - 1));
        out.append("\r\n");
    } else {
        out.append(line);
    }
}

bool WriteEdition(const std::string& path, const std::string& text)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    if (file.Open(path, mode) != pw::FileError::None)
        return false;
    if ((!text.empty() && file.Write(text) != pw::FileError::None) || file.Sync() != pw::FileError::None) {
        file.Close();
        (void)pw::DeleteFile(path);
        return false;
    }
    return true;
}

}  // namespace

bool MergeNodediff(const std::string& old_list, const std::string& diff, std::string& out)
{
    NodelistTextReader commands, old;
    if (commands.Open(diff) != pw::FileError::None || old.Open(old_list) != pw::FileError::None)
        return false;
    std::string line;
    char command = 0;
    long long count = 0;
    while (commands.ReadLine(line, kMaxDiffLine)) {
        const char first = line.empty() ? '\0' : line.front();
        if (first == 'A' || first == 'a' || first == 'C' || first == 'c' || first == 'D' || first == 'd') {
            command = static_cast<char>(first & ~0x20);
            count = CommandCount(line);
        } else {
            continue;  // the copy of the old header, comments: they keep the last command's count
        }
        for (long long i = 0; i < count; ++i) {
            if (command == 'A') {
                if (!commands.ReadLine(line, kMaxDiffLine))
                    break;
                Put(out, line);
            } else {
                if (!old.ReadLine(line, kMaxDiffLine))
                    break;
                if (command == 'C')
                    Put(out, line);
            }
        }
    }
    while (old.ReadLine(line, kMaxDiffLine))
        Put(out, line);
    return true;
}

std::string NextEditionPath(const std::string& old_list, const std::string& diff)
{
    const std::size_t dot = old_list.rfind('.');
    const std::string stem = dot == std::string::npos ? old_list + "." : old_list.substr(0, dot + 1);
    return stem + DayText(GetExtensionNumber(diff));
}

std::string SetAsideName(const std::string& path)
{
    const std::string folder = core::GetDirPart(path);
    std::string name = core::GetFileNamePart(path);
    for (char& c : name)
        if (c == '.')
            c = '_';
    std::string bad = core::MakePath(folder, name + ".BAD");
    for (int i = 1; pw::PathExists(bad) && i < 1000; ++i)
        bad = core::MakePath(folder, name + "_" + std::to_string(i) + ".BAD");
    return bad;
}

std::string SetAsideFile(const std::string& path)
{
    const std::string bad = SetAsideName(path);
    if (pw::RenameFile(path, bad, pw::RenameMode::FailIfExists) != pw::FileError::None)
        return {};
    return bad;
}

int ApplyNodediff(const std::string& old_list, const std::string& diff)
{
    const std::string edition = NextEditionPath(old_list, diff);
    const std::string temp = edition + ".$$$";
    std::string text;
    if (!MergeNodediff(old_list, diff, text) || !WriteEdition(temp, text))
        return 0;
    const std::string edition_name = core::GetFileNamePart(edition);
    const std::string diff_name = core::GetFileNamePart(diff);
    if (!CheckNodelistCrcAs(temp, DayText(GetExtensionNumber(diff)))) {
        (void)pw::DeleteFile(temp);
        const std::string bad = SetAsideFile(diff);
        NodelistLog("Nodediff %s does not make a valid %s, the old list stays",
                    "Файл различий %s не дает верного %s, "
                    "старый лист оставлен",
                    diff_name, edition_name);
        if (!bad.empty())
            NodelistLog("Renamed %s to %s", "%s переименован в %s", diff_name, core::GetFileNamePart(bad));
        return 0;
    }
    if (pw::RenameFile(temp, edition, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
        (void)pw::DeleteFile(temp);
        return 0;
    }
    NodelistLog("Created nodelist %s", "Создан лист %s", edition_name);
    NodelistLog("Deleted nodediff %s", "Удален файл различий %s", diff_name);
    (void)pw::DeleteFile(diff);
    if (!pw::EqualsNoCaseAnsi(edition, old_list)) {
        NodelistLog("Deleted old nodelist %s", "Удален старый лист %s", core::GetFileNamePart(old_list));
        (void)pw::DeleteFile(old_list);
        QueueFileForDeletion(old_list);
    }
    return 1;
}

}  // namespace mailproc
