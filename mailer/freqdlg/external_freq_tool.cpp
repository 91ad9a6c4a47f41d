#include "mailer/freqdlg/external_freq_tool.h"

#include <cstdio>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/freqdlg/request_systems.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"

namespace mailer {

namespace pw = platform::win;

namespace {

constexpr std::size_t kAddressLineMax = 298;
constexpr std::size_t kNamesLineMax = 998;

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

// The next line of the text (without its LF), at most max characters of it; the rest of a longer line is read
// as the next line, as a bounded line reader does.
bool NextLine(std::string_view text, std::size_t& at, std::size_t max, std::string& line)
{
    if (at >= text.size())
        return false;
    const std::size_t end = text.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop - at > max) {
        line.assign(text.substr(at, max));
        at += max;
        return true;
    }
    line.assign(text.substr(at, stop - at));
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
}

}  // namespace

ExternalToolConfig LoadExternalToolConfig()
{
    core::CConfigList list;
    (void)list.LoadList(kToolConfigName, 0);
    ExternalToolConfig config;
    if (list.GetCount() < 2)
        return config;
    config.configured = true;
    config.command = list.GetAt(0);
    config.sixteen_bit = list.GetAt(1) == "1";
    return config;
}

std::vector<std::string> ExternalToolArguments(std::string_view command, const std::string& util_path)
{
    std::vector<std::string> argv = pw::SplitCommandLine(command);
    if (argv.empty())
        return argv;
    if (argv[0].find_first_of("/\\") == std::string::npos)
        argv[0] = core::MakePath(util_path, argv[0]);
    argv.push_back(util_path);
    return argv;
}

int StartFailureCode(const std::string& program)
{
    if (!pw::FindProgram(program).empty())
        return 11;
    const std::size_t slash = program.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0 && !pw::IsDirectory(program.substr(0, slash)))
        return 3;
    return 2;
}

std::string StartFailureReason(int code)
{
    switch (code) {
    case 0: return "Out of Memory";
    case 2: return "The specified file was not found";
    case 3: return "The specified path was not found";
    case 11: return "The .EXE file is invalid";
    default: return "Unknown reason";
    }
}

std::string ToolRequestListText(const std::vector<std::string>& items, int selected,
                                const std::vector<std::string>& short_names)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = Field(items[i], 0);
        int address[4] = {};
        (void)FileListAddress(name, address);
        const std::string shown = i < short_names.size() ? short_names[i] : name;
        char head[64];
        std::snprintf(head, sizeof head, "%d:%d/%d.%d ", address[0], address[1], address[2], address[3]);
        text += static_cast<int>(i) == selected ? '+' : ' ';
        text += head;
        text += shown + " " + Field(items[i], 2) + "\n";
    }
    return text;
}

std::vector<ToolAnswer> ParseToolAnswers(std::string_view text)
{
    std::vector<ToolAnswer> answers;
    std::size_t at = 0;
    std::string line;
    while (NextLine(text, at, kAddressLineMax, line)) {
        if (core::Trimmed(line).size() <= 1)
            continue;
        ToolAnswer answer;
        const std::string address = core::Trimmed(line);
        answer.address = address.substr(0, address.find_first_of(" \t"));
        std::string names;
        (void)NextLine(text, at, kNamesLineMax, names);
        answer.names = core::Trimmed(names);
        answers.push_back(std::move(answer));
    }
    return answers;
}

}  // namespace mailer
