#include "mailer/bbs/bbs_file_search.h"

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/logs/mailer_log.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_file_list.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_login.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kSearchTextLength = 25;

// The search's name table lives for the program run.
BbsNameTable& SearchNames()
{
    static BbsNameTable names;
    return names;
}

struct Search
{
    BbsTerminal& t;
    std::vector<std::string>& marked;
    int page;
    int counter = 0;
    std::size_t slot = 0;
};

// A line end, counted; the page prompt at the page's end. false when the user stops.
bool LineEnd(Search& s)
{
    (void)s.t.Raw("\n\r", BbsMode::Both);
    if (s.counter < 0)
        return true;
    if (++s.counter < s.page)
        return true;
    if (!BbsPagePrompt(s.t, SearchNames(), s.counter, s.marked))
        return false;
    if (s.counter >= 0)
        s.counter = 0;
    return true;
}

bool ShowEntry(Search& s, const std::vector<std::string>& entry, const std::string& directory)
{
    std::string name, description;
    SplitFilesBbsEntry(entry[0], name, description);
    SearchNames()[s.slot] = name;
    (void)s.t.Output(BbsEntryHead(kBbsMarkCharacters[s.slot], name, directory));
    s.t.SetColour(37, 1);
    BbsPrintWrapped(s.t, description, s.counter);
    if (!LineEnd(s))
        return false;
    for (std::size_t i = 1; i < entry.size(); ++i) {
        if (entry[i].find('+') != std::string::npos) {
            (void)s.t.Raw(std::string(kBbsWrapIndent, ' '), BbsMode::Both);
            BbsPrintWrapped(s.t, FilesBbsContinuation(entry[i]), s.counter);
        } else {
            BbsPrintWrapped(s.t, entry[i], s.counter);
        }
        if (!LineEnd(s))
            return false;
    }
    if (++s.slot > static_cast<std::size_t>(s.page) || s.slot >= kBbsMarkSlots)
        s.slot = 0;
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> GroupFilesBbsEntries(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> entries;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        if (line[0] == ' ' || line[0] == '\t') {
            if (!entries.empty())
                entries.back().push_back(line);
            continue;
        }
        entries.push_back({line});
    }
    return entries;
}

bool FilesBbsEntryMatches(const std::vector<std::string>& entry, std::string_view upper_text)
{
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    for (const std::string& line : entry) {
        if (pw::UpperCase(line, oem).find(upper_text) != std::string::npos)
            return true;
    }
    return false;
}

void BbsSearchFiles(BbsTerminal& t, std::vector<std::string>& marked)
{
    t.NewLines(2);
    (void)t.Output(BbsText(t, "SEARCHFILE"));
    std::string text;
    BbsInputOptions upper;
    upper.upper_case = true;
    const bool typed = BbsInputLine(t, text, kSearchTextLength, upper) != 0;
    core::MailerLogLine("User searched for \"" + pw::OemToAnsi(text) + "\"");
    t.ResetColour();
    t.ClearScreen(true);
    if (!typed || text.empty() || t.Aborted())
        return;
    core::CConfigList areas;
    (void)areas.LoadList(kBbsAreaFile, 0);
    Search s{t, marked, BbsLinesPerPage(t)};
    for (const std::string& area : areas) {
        if (t.Aborted())
            return;
        if (!BbsAreaAllowed(area, t.State().user))
            continue;
        std::string directory, description;
        (void)core::GetField(area, 0, directory);
        (void)core::GetField(area, 1, description);
        (void)t.Output(description);
        if (!LineEnd(s))
            return;
        std::vector<std::string> lines;
        if (!ReadBbsListLines(core::MakePath(directory, kFilesBbs), kBbsSearchLineMax, lines))
            continue;
        for (const std::vector<std::string>& entry : GroupFilesBbsEntries(lines)) {
            if (t.Aborted())
                return;
            if (FilesBbsEntryMatches(entry, text) && !ShowEntry(s, entry, directory))
                return;
        }
    }
    (void)t.Output(BbsText(t, "NOMOREFOUND"));
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)BbsPagePrompt(t, SearchNames(), s.counter, marked);
}

}  // namespace mailer
