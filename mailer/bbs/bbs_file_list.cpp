#include "mailer/bbs/bbs_file_list.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_login.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kPromptPollMs = 100;

bool Contains(const std::string& set, int key)
{
    return key > 0 && set.find(static_cast<char>(key)) != std::string::npos;
}

void ClearLine(BbsTerminal& t, int blanks)
{
    (void)t.Raw("\r" + std::string(static_cast<std::size_t>(blanks), ' ') + "\r", BbsMode::Both);
}

std::string Field(const std::string& line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

}  // namespace

int BbsLinesPerPage(BbsTerminal& t)
{
    const int lines = t.State().user.lines_per_page;
    return lines > 0 ? lines : 24;
}

bool ReadBbsListLines(const std::string& path, std::size_t line_max, std::vector<std::string>& lines)
{
    lines.clear();
    pw::TextReader in;
    if (in.Open(path) != pw::FileError::None)
        return false;
    std::size_t total = 0;
    std::string line;
    while (total < kBbsListFileMax && in.ReadLine(line, line_max)) {
        total += line.size() + 1;
        lines.push_back(line);
    }
    return true;
}

std::string BbsEntryHead(char mark, const std::string& name, const std::string& directory)
{
    std::string size, date = kBbsOfflineDate;
    pw::FileInfo info;
    std::string path;
    if (IsPlainRequestName(name) && pw::MakeChildPath(directory, name, path) &&
        pw::GetFileInfo(path, info) == pw::FileError::None && !info.is_directory) {
        size = BbsSizeText(info.size);
        date = BbsFileDateText(info.modified);
    }
    char text[400];
    std::snprintf(text, sizeof text, "^[FD%c ^[FB%-12s^[FE%-5s ^[FA%s ", mark, name.c_str(), size.c_str(),
                  date.c_str());
    return text;
}

void BbsPrintWrapped(BbsTerminal& t, std::string_view text, int& line_counter)
{
    const std::vector<std::string> pieces = WrapBbsDescription(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            (void)t.Raw("\n\r" + std::string(kBbsWrapIndent, ' '), BbsMode::Both);
            if (line_counter >= 0)
                ++line_counter;
        }
        (void)t.Output(pieces[i]);
    }
}

int BbsPagePrompt(BbsTerminal& t, const BbsNameTable& names, int& line_counter, std::vector<std::string>& marked)
{
    const std::string prompt = BbsText(t, "LISTFILES");
    const std::string yes = BbsText(t, "YESCHAR"), no = BbsText(t, "NOCHAR");
    const std::string mark = BbsText(t, "MARKCHAR"), go_on = BbsText(t, "CONTINUE");
    (void)t.Output(prompt);
    while (!t.Aborted()) {
        const int key = BbsReadKey(t);
        if (key == 0) {
            if (!t.Aborted())
                t.Clock().Idle(kPromptPollMs);
            continue;
        }
        if (Contains(yes, key) || key == '\r' || key == '\n')
            return 1;
        if (Contains(go_on, key)) {
            line_counter = -1;
            return 1;
        }
        if (Contains(no, key))
            return 0;
        if (Contains(mark, key)) {
            ClearLine(t, 75);
            (void)t.Output(BbsText(t, "ASKMARK"));
            std::string chosen;
            BbsInputOptions o;
            o.upper_case = true;
            o.no_repeat = true;
            if (!BbsInputLine(t, chosen, 30, o))
                return 0;
            for (char c : chosen) {
                const int slot = BbsMarkSlot(c);
                if (slot >= 0 && !names[static_cast<std::size_t>(slot)].empty())
                    marked.push_back(names[static_cast<std::size_t>(slot)]);
            }
            t.ResetColour();
            ClearLine(t, 78);
            (void)t.Output(prompt);
        }
    }
    return 0;
}

void BbsListFiles(BbsTerminal& t, const std::string& list_path, std::vector<std::string>& marked)
{
    const std::string directory = core::GetDirPart(list_path);
    const std::string shown = pw::OemToAnsi(list_path);
    std::vector<std::string> lines;
    if (!pw::IsFile(list_path) || !ReadBbsListLines(list_path, kBbsListLineMax, lines)) {
        t.NewLines(2);
        if (!pw::IsFile(list_path))
            (void)t.OutputAnsi(BbsFormat(core::LangText2("^[FE%s^[FB not found, please contact SysOp !",
                                                         "^[FE%s^[FB не найден. Пожалуйста, сообщите SysOp-у !"),
                                         {shown}));
        else
            (void)t.OutputAnsi(
                BbsFormat(core::LangText2("^[FBCannot access ^[FE%s^[FB, please contact SysOp !",
                                          "^[FBНет доступа к ^[FE%s^[FB. Пожалуйста, сообщите SysOp-у !"),
                          {shown}));
        t.Clock().Pause(2000);
        return;
    }
    t.ClearScreen(true);
    (void)t.Raw("\n\r", BbsMode::Both);
    const int page = BbsLinesPerPage(t);
    BbsNameTable names;
    std::size_t slot = 0;
    int counter = 0;
    bool shown_since_prompt = false;
    for (const std::string& line : lines) {
        if (t.Aborted())
            return;
        switch (ClassifyFilesBbsLine(line)) {
        case FilesBbsLine::Continuation:
            (void)t.Raw(std::string(kBbsWrapIndent, ' '), BbsMode::Both);
            BbsPrintWrapped(t, FilesBbsContinuation(line), counter);
            break;
        case FilesBbsLine::Comment:
            t.SetColour(35, 1);
            (void)t.Output(line);
            break;
        case FilesBbsLine::Entry: {
            std::string name, description;
            SplitFilesBbsEntry(line, name, description);
            names[slot] = name;
            (void)t.Output(BbsEntryHead(kBbsMarkCharacters[slot], name, directory));
            BbsPrintWrapped(t, description, counter);
            ++slot;
            shown_since_prompt = true;
            break;
        }
        case FilesBbsLine::Empty: break;
        }
        (void)t.Raw("\n\r", BbsMode::Both);
        if (counter >= 0)
            ++counter;
        if (slot >= kBbsMarkSlots || static_cast<int>(slot) >= page)
            slot = 0;
        if (counter >= 0 && counter >= page - 2) {
            if (!BbsPagePrompt(t, names, counter, marked))
                return;
            ClearLine(t, 75);
            if (counter >= 0)
                counter = 0;
            shown_since_prompt = false;
        }
    }
    if (shown_since_prompt && !t.Aborted())
        (void)BbsPagePrompt(t, names, counter, marked);
}

int BbsAutoAddFiles(const std::string& list_path, const std::string& directory)
{
    std::vector<std::string> lines;
    (void)ReadBbsListLines(list_path, 4000, lines);
    std::set<std::string> known;
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '+')
            continue;
        std::string name, description;
        SplitFilesBbsEntry(line, name, description);
        known.insert(pw::UpperCase(name, oem));
    }
    std::string added;
    int count = 0;
    for (const pw::FoundFile& f : pw::FindFiles(core::MakePath(directory, "*.*"))) {
        const std::string upper = pw::UpperCase(f.name, oem);
        if (f.is_directory || IsFileListName(f.name) || known.count(upper))
            continue;
        known.insert(upper);
        added += FormatAutoAddedEntry(f.name);
        ++count;
    }
    if (count > 0 && pw::AppendText(list_path, added) != pw::FileError::None)
        return -1;
    return count;
}

void BbsSelectFileArea(BbsTerminal& t)
{
    BbsSessionState& s = t.State();
    t.NewLines(2);
    if (!s.file_area.empty() && s.file_area[0] == '@')
        return;
    t.ClearScreen(true);
    (void)t.Output(BbsText(t, "AREASAVAIL"));
    t.NewLines(2);
    core::CConfigList areas;
    (void)areas.LoadList(kBbsAreaFile, 0);
    const int page = BbsLinesPerPage(t);
    int counter = 2;
    for (int i = 0; i < areas.GetCount() && !t.Aborted(); ++i) {
        const std::string area = areas.GetAt(i);
        if (!BbsAreaAllowed(area, s.user))
            continue;
        char number[16];
        std::snprintf(number, sizeof number, "%4d", i + 1);
        (void)t.Output("^[FE" + std::string(number) + " ^[FB" + Field(area, 1) + "\n\r");
        if (++counter > page) {
            (void)t.Output(BbsText(t, "CONTQUEST"));
            if (!BbsAskYesNo(t)) {
                t.NewLines(2);
                break;
            }
            t.ResetColour();
            ClearLine(t, 70);
        }
    }
    if (t.Aborted())
        return;
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsText(t, "SELECTAREA") + " ");
    std::string answer;
    BbsInputOptions digits;
    digits.digits_only = true;
    if (!BbsInputLine(t, answer, 3, digits))
        return;
    const int n = std::atoi(answer.c_str());
    if (n >= 1 && n <= areas.GetCount() && BbsAreaAllowed(areas.GetAt(n - 1), s.user))
        s.file_area = areas.GetAt(n - 1);
}

}  // namespace mailer
