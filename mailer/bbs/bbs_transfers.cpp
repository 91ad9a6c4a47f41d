#include "mailer/bbs/bbs_transfers.h"

#include <cstdio>
#include <cstdlib>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_file_list.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_login.h"
#include "mailer/bbs/bbs_transfer_hook.h"
#include "mailer/bbs/files_bbs.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"
#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

namespace {

namespace pw = platform::win;
namespace ps = platform::serial;
namespace zl = platform::zmodemlib;

constexpr std::size_t kNameLength = 12;
constexpr std::size_t kDescriptionLength = 40;
constexpr std::uint8_t kEsc = 27;

std::string Ansi(std::string_view english, std::string_view russian)
{
    return core::LangText2(english, russian);
}

bool Contains(const std::string& set, int key)
{
    return key > 0 && set.find(static_cast<char>(key)) != std::string::npos;
}

void FlushLine(BbsTerminal& t)
{
    ps::ComClearBuffer(t.Port(), ps::kTransmitBuffer);
    ps::ComClearBuffer(t.Port(), ps::kReceiveBuffer);
}

// A key of the set, or 0 on abort.
int WaitForKeyOf(BbsTerminal& t, const std::string& keys)
{
    while (!t.Aborted()) {
        const int key = BbsReadKey(t);
        if (Contains(keys, key))
            return key;
        if (key == 0 && !t.Aborted())
            t.Clock().Idle(50);
    }
    return 0;
}

std::string FileNameOf(const std::string& path)
{
    return std::string(pw::PathLeaf(path));
}

void MailerState(std::string_view text)
{
    (void)core::SetMailerStateText(text);
    core::UpdateMailerWindow();
    core::MailerLogLine(text);
}

// Asks for the protocol; 1 for ZModem with 1 KB blocks, 2 for ZedZap with 8 KB blocks, 0 on abort.
int AskProtocol(BbsTerminal& t)
{
    t.ResetColour();
    t.ClearScreen(true);
    (void)t.Output(BbsText(t, "PROTOCOL"));
    t.NewLines(2);
    (void)t.Output("^[FA1)^[FB   ^[FEZModem (^[FD1k^[FE)");
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output("^[FA2)^[FB   ^[FEZedZap (^[FDZModem 8k^[FE)");
    while (!t.Aborted()) {
        t.NewLines(2);
        (void)t.Output("     ^[FE==>");
        std::string answer;
        BbsInputOptions digits;
        digits.digits_only = true;
        if (!BbsInputLine(t, answer, 2, digits))
            return 0;
        const int choice = std::atoi(answer.c_str());
        if (choice == 1 || choice == 2)
            return choice;
    }
    return 0;
}

// The entry of an upload in the target's file list; false when the list could not be written.
bool AppendDescription(BbsTerminal& t, const std::string& target, const std::string& name,
                       const std::vector<std::string>& description)
{
    const std::string list = core::MakePath(target, kFilesBbs);
    if (pw::AppendText(list, FormatFilesBbsEntry(name, description)) == pw::FileError::None)
        return true;
    core::MailerLogLine("BBS ERROR writing to " + list);
    (void)t.Output("^[FEError writing to ^[FB" + pw::AnsiToOem(list));
    t.Clock().Pause(4000);
    return false;
}

}  // namespace

std::string BbsTransferStatusText(int status)
{
    switch (status) {
    case zl::kZModemTimeout: return "ZModem TIMEOUT";
    case zl::kZModemCanceled: return "ZModem CANCELED";
    case zl::kZModemBadLineStatus: return "ZModem BAD LINE STATUS";
    case zl::kZModemGotCanceled: return "ZModem GOT CANCELED";
    case zl::kZModemNoHeader: return "ZModem ERROR NO HEADER";
    case zl::kZModemBadStructure: return "ZModem ERROR BAD STRUCTURE";
    default: return "OK";
    }
}

std::vector<std::string> CollectDownloadFiles(BbsTerminal& t, const std::vector<std::string>& names)
{
    std::vector<std::string> files;
    core::CConfigList areas;
    (void)areas.LoadList(kBbsAreaFile, 0);
    for (const std::string& area : areas) {
        if (!BbsAreaAllowed(area, t.State().user))
            continue;
        std::string directory;
        (void)core::GetField(area, 0, directory);
        if (directory.empty() || directory[0] == '@')
            continue;
        for (const std::string& name : names) {
            if (!IsPlainRequestName(name))
                continue;
            for (const pw::FoundFile& f : pw::FindFiles(core::MakePath(directory, pw::UpperAnsi(name)))) {
                if (!f.is_directory && !IsFileListName(f.name))
                    files.push_back(core::MakePath(directory, f.name));
            }
        }
    }
    return files;
}

std::string BbsUploadTarget(BbsTerminal& t, const std::string& argument, bool& ignore)
{
    ignore = false;
    std::string target;
    if (pw::UpperAnsi(argument) == "@CURAREA@") {
        (void)core::GetField(t.State().file_area, 0, target);
        // The placeholder area has no folder: no upload path then.
        if (!target.empty() && target[0] == '@')
            target.clear();
    } else if (!argument.empty() && argument[0] == '@') {
        ignore = true;
        return {};
    } else {
        target = argument;
    }
    if (!target.empty() && (target.back() == '\\' || target.back() == '/'))
        target.pop_back();
    return target;
}

void BbsDownload(BbsTerminal& t, std::vector<std::string>& marked)
{
    zl::ZModemSetMode(0);
    const int protocol = AskProtocol(t);
    if (protocol == 0)
        return;
    core::MailerLogLine(protocol == 1 ? Ansi("++ User selected ZModem 1k", "++ Пользователь выбрал ZModem 1k")
                                      : Ansi("++ User selected ZedZap 8k", "++ Пользователь выбрал ZedZap 8k"));
    t.NewLines(2);
    (void)t.Output(BbsText(t, "DLINFO"));
    t.NewLines(2);
    const std::string numbered = BbsText(t, "DLFILES");
    int number = 1;
    for (const std::string& name : marked) {
        char shown[300];
        std::snprintf(shown, sizeof shown, "%-12s", name.c_str());
        (void)t.Output(BbsFormat(numbered, {number++}) + " ^[B1^[FF" + shown);
        (void)t.Raw("\n\r", BbsMode::Both);
    }
    while (!t.Aborted()) {
        (void)t.Output(BbsFormat(numbered, {number}));
        std::string name;
        BbsInputOptions upper;
        upper.upper_case = true;
        if (!BbsInputLine(t, name, kNameLength, upper))
            return;
        (void)t.Raw("\n\r", BbsMode::Both);
        if (name.empty())
            break;
        marked.push_back(name);
        ++number;
    }
    const std::vector<std::string> files = CollectDownloadFiles(t, marked);
    t.NewLines(2);
    if (files.empty()) {
        (void)t.Output(BbsText(t, "DLNOFOUND"));
        t.Clock().Pause(3000);
        (void)t.Raw("\n\r", BbsMode::Both);
        return;
    }
    const std::string yes = BbsText(t, "YESCHAR"), no = BbsText(t, "NOCHAR");
    const std::string question = BbsText(t, "DLARCHIVE");
    std::vector<std::string> send;
    std::size_t send_length = 0;
    for (const std::string& path : files) {
        if (t.Aborted())
            return;
        pw::FileInfo info;
        (void)pw::GetFileInfo(path, info);
        (void)t.Output(BbsFormat(question, {FileNameOf(path), BbsSizeText(info.size), BbsFileDateText(info.modified)}));
        if (BbsAskYesNo(t)) {
            if (send_length + path.size() + 1 <= kBbsSendListMax) {
                send.push_back(path);
                send_length += path.size() + 1;
            }
            (void)t.Output(" ^[FE" + yes.substr(0, 1));
            core::MailerLogLine(BbsFormat(Ansi("++ Download %s", "++ Прием %s"), {path}));
        } else if (!t.Aborted()) {
            (void)t.Output(" ^[FF" + no.substr(0, 1));
        }
        (void)t.Raw("\n\r", BbsMode::Both);
    }
    t.NewLines(2);
    (void)t.Output(BbsText(t, "DLSTART"));
    const int key = WaitForKeyOf(t, std::string("\r") + static_cast<char>(kEsc));
    if (key != '\r')
        return;
    if (t.Local()) {
        (void)t.OutputAnsi(
            Ansi("^[FADownload not available in local mode !", "^[FAВ локальном режиме Download невозможен !"));
        t.Clock().Pause(2000);
        return;
    }
    ps::ComSetTransferMode(t.Port(), 1);
    FlushLine(t);
    (void)t.Output("^[FF\n<SysOpInfo> Starting ZModem transfer...\n^[FB<SysOpInfo> ZModem Infos are visible in the "
                   "mailer-window !\n",
                   BbsMode::ConsoleOnly);
    MailerState(Ansi("Sending ZModem", "Передача ZModem"));
    const int status = zl::ZModemSend(t.Port(), send, MakeBbsTransferHook(t, {}), protocol == 1);
    const std::string result = BbsTransferStatusText(status);
    core::MailerLogLine(BbsFormat(Ansi("++ Result: [%s]", "++ Результат: [%s]"), {result}));
    ps::ComSetTransferMode(t.Port(), 0);
    (void)t.Output("^[FF<SysOpInfo> Zmodem send status ^[FE" + result, BbsMode::ConsoleOnly);
    // The transfer's last bytes go out, and the caller's receiver is given the time to end before the next
    // screen: a receiver still reading the line would take that screen for itself.
    (void)ps::ComDrain(t.Port(), 5000);
    t.Clock().Pause(1500);
    FlushLine(t);
    if (result == "OK")
        marked.clear();
}

bool BbsAskDescription(BbsTerminal& t, std::vector<std::string>& lines)
{
    while (!t.Aborted()) {
        lines.clear();
        for (int n = 1; !t.Aborted(); ++n) {
            char number[16];
            std::snprintf(number, sizeof number, "%-2d: ", n);
            (void)t.Raw(std::string("\n\r") + number, BbsMode::Both);
            std::string line;
            if (!BbsInputLine(t, line, kDescriptionLength))
                return false;
            if (line.empty())
                break;
            lines.push_back(line);
        }
        if (!lines.empty())
            return true;
        t.NewLines(1);
        (void)t.Output(BbsText(t, "ULDSCNEED"));
    }
    return false;
}

void BbsUpload(BbsTerminal& t, const std::string& argument)
{
    if (t.Local()) {
        (void)t.OutputAnsi(
            Ansi("^[FBNo Upload available when running in local mode !", "^[FBВ локальном режиме Upload невозможен !"));
        t.Clock().Pause(3000);
        return;
    }
    zl::ZModemSetMode(0);
    const std::string inbox = core::MakePath(core::BasePath(), kBbsUploadFolder);
    (void)pw::CreateDirectoryPath(inbox);
    for (const pw::FoundFile& f : pw::FindFiles(core::MakePath(inbox, "*.*"))) {
        if (!f.is_directory)
            (void)pw::DeleteFile(core::MakePath(inbox, f.name));
    }
    bool ignore = false;
    const std::string target = BbsUploadTarget(t, argument, ignore);
    if (ignore)
        return;
    if (target.empty()) {
        (void)t.OutputAnsi(Ansi("\n\rNo upload-path defined, please contact SysOp !",
                                "\n\rНе задана папка для Upload. Пожалуйста, сообщите SysOp-у !"));
        t.Clock().Pause(2000);
        return;
    }
    (void)pw::CreateDirectoryPath(target);
    t.ResetColour();
    t.ClearScreen(true);
    (void)t.Output(BbsText(t, "ULPROTO"));
    if (!BbsWaitAnyKey(t, 50))
        return;
    MailerState(Ansi("Receiving ZModem", "Прием ZModem"));
    ps::ComSetTransferMode(t.Port(), 1);
    std::string directory = inbox;
    const int status = zl::ZModemReceive(t.Port(), directory, MakeBbsTransferHook(t, inbox), 0);
    ps::ComSetTransferMode(t.Port(), 0);
    core::MailerLogLine("ZModem receive status " + BbsTransferStatusText(status));
    t.Clock().Pause(1500);
    FlushLine(t);

    std::vector<pw::FoundFile> received;
    for (const pw::FoundFile& f : pw::FindFiles(core::MakePath(inbox, "*.*"))) {
        if (!f.is_directory)
            received.push_back(f);
    }
    if (received.empty()) {
        t.NewLines(2);
        (void)t.Output(BbsText(t, "ULNOFILES"));
        t.Clock().Pause(2000);
        return;
    }
    const std::string asked = BbsText(t, "ULDESC");
    for (const pw::FoundFile& f : received) {
        if (t.Aborted())
            return;
        const std::string source = core::MakePath(inbox, f.name);
        // The file lists are never received; a name the area holds already (in any case) gets a free one.
        const std::string name = IsFileListName(f.name) ? std::string() : MakeFreeName(target, f.name);
        if (name.empty()) {
            (void)pw::DeleteFile(source);
            continue;
        }
        if (name != f.name)
            core::MailerLogLine("Upload " + f.name + " stored as " + name);
        t.NewLines(2);
        (void)t.Output(BbsFormat(asked, {name}));
        (void)t.Raw("\n\r", BbsMode::Both);
        std::vector<std::string> description;
        if (!BbsAskDescription(t, description))
            return;
        (void)AppendDescription(t, target, name, description);
        if (pw::RenameFile(source, core::MakePath(target, name), pw::RenameMode::FailIfExists) != pw::FileError::None)
            core::MailerLogLine("BBS ERROR moving " + source + " to " + target);
    }
}

void BbsEditMarked(BbsTerminal& t, std::vector<std::string>& marked)
{
    t.NewLines(2);
    if (marked.empty()) {
        (void)t.Output(BbsText(t, "NOFLSTAGGED"));
        t.Clock().Pause(1500);
        return;
    }
    while (!t.Aborted()) {
        t.ResetColour();
        t.ClearScreen(true);
        const std::string title = BbsText(t, "MARKEDFILES"), leave = BbsText(t, "ABORT");
        const std::string remove = BbsText(t, "DELCHAR");
        (void)t.Output(title);
        (void)t.Raw("\n\r", BbsMode::Both);
        for (std::size_t i = 0; i < marked.size(); ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%02d", static_cast<int>(i + 1));
            (void)t.Output("^[FF" + std::string(number) + " ^[FB" + marked[i] + "\r\n");
        }
        (void)t.Raw("\n\r", BbsMode::Both);
        (void)t.Output(BbsText(t, "EDITMARKED"));
        const int key = WaitForKeyOf(t, leave + remove);
        if (key == 0 || Contains(leave, key))
            return;
        (void)t.Output(BbsText(t, "DELMARKED"));
        std::string answer;
        BbsInputOptions digits;
        digits.digits_only = true;
        if (!BbsInputLine(t, answer, 30, digits))
            return;
        const long n = std::strtol(answer.c_str(), nullptr, 10);
        if (n >= 1 && static_cast<std::size_t>(n) <= marked.size())
            marked.erase(marked.begin() + (n - 1));
    }
}

}  // namespace mailer
