#include "mailer/freq/request_server.h"

#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/files_bbs.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/freq/request_file.h"
#include "mailer/freq/request_lists.h"
#include "mailer/freq/request_result_packet.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

namespace pw = platform::win;

// Fields of the magic lines and of the served folders' lines.
enum : int { kMagicName = 0, kMagicPath = 1, kMagicPassword = 2 };
enum : int { kPathFolder = 0, kPathPassword = 1 };

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

// The first request file of the folder ("*.REQ" in any case); empty when there is none.
std::string FirstRequestFile(const std::string& inbound)
{
    pw::FileFinder finder;
    if (!finder.First(core::MakePath(inbound, "*.REQ")))
        return {};
    do {
        if (finder.Current().is_file)
            return core::MakePath(inbound, finder.Current().name);
    } while (finder.Next());
    return {};
}

// A magic's path split at its last separator: the folder with the separator, and the mask.
std::size_t FolderPartLength(std::string_view path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

RequestAnswer::RequestAnswer(std::string_view caller_sysop)
{
    m_result = "Hello *" + PrintableRequestText(caller_sysop) + "* !\r\rThis is the result of your request:\r\r";
}

void RequestAnswer::AppendResult(std::string_view piece)
{
    if (m_truncated)
        return;
    // Room is kept for the truncation line, the tear line and the text's NUL.
    const std::size_t room =
        kRequestResultMax - std::string_view(kRequestTruncated).size() - std::string_view(kRequestTearLine).size() - 1;
    if (m_result.size() + piece.size() <= room)
        m_result.append(piece);
    else
        MarkTruncated();
}

void RequestAnswer::MarkTruncated()
{
    if (m_truncated)
        return;
    m_result.append(kRequestTruncated);
    m_truncated = true;
}

std::string RequestAnswer::Finish() const
{
    return m_result + kRequestTearLine;
}

bool RequestAnswer::Take(const std::string& path, SendList& send_list)
{
    const std::size_t bytes = m_send_bytes + (m_send_bytes == 0 ? 0 : 1) + path.size();
    if (bytes > kRequestSendListMax) {
        MarkTruncated();
        return false;
    }
    send_list.Add(path, false);
    m_send_bytes = bytes;
    std::string description;
    (void)DescribeRequestedFile(path, description, m_lists);
    AppendResult(description);
    return true;
}

bool RequestAnswer::ResolveRequest(std::string name, std::string password, SendList& send_list)
{
    name = pw::UpperAnsi(name);
    password = pw::UpperAnsi(password);
    core::MailerLogLine("Requested " + LogSafeText(name));
    if (!IsServableRequestName(name))
        return false;

    bool found = false;
    for (const std::string& magic : RequestListLines(RequestList::Magics)) {
        if (m_truncated)
            return found;
        if (pw::UpperAnsi(Field(magic, kMagicName)) != name || pw::UpperAnsi(Field(magic, kMagicPassword)) != password)
            continue;
        const std::string pattern = Field(magic, kMagicPath);
        const std::string folder = pattern.substr(0, FolderPartLength(pattern));
        for (const pw::FoundFile& file : pw::FindFiles(pattern)) {
            if (!file.is_file)
                continue;
            core::MailerLogLine("=> MAGIC " + folder + file.name);
            if (!Take(core::MakePath(folder, file.name), send_list))
                return found;
            found = true;
        }
    }
    if (found)
        return true;

    for (const std::string& served : RequestListLines(RequestList::Paths)) {
        const std::string folder = Field(served, kPathFolder);
        if (folder.empty())
            continue;
        int taken = 0;
        for (const pw::FoundFile& file : pw::FindFiles(core::MakePath(folder, name))) {
            if (m_truncated)
                return found;
            if (!file.is_file || IsFileListName(file.name))
                continue;
            if (taken >= kRequestFilesPerPath) {
                AppendResult("\r_Maximum requestcounter for " + name + " exceeded !_\r\r");
                continue;
            }
            if (password != pw::UpperAnsi(Field(served, kPathPassword)))
                continue;
            ++taken;
            core::MailerLogLine("=> FILE " + file.name);
            if (!Take(core::MakePath(folder, file.name), send_list))
                return found;
            found = true;
        }
    }
    return found;
}

bool ProcessRequests(const std::string& inbound, const RemoteSessionData& caller, SendList& send_list,
                     std::string& result_text)
{
    const std::string path = FirstRequestFile(inbound);
    std::string bytes;
    if (path.empty() || pw::ReadWholeFile(path, bytes, kRequestFileMax) != pw::FileError::None)
        return false;
    core::MailerLogLine(core::LangText2("Processing requests ...", "Обрабатываются запросы..."));
    RequestAnswer answer(caller.sysop);
    for (const RequestLine& line : ParseRequestFile(bytes)) {
        if (answer.Truncated())
            break;
        if (answer.ResolveRequest(line.name, line.password, send_list))
            continue;
        std::string text = PrintableRequestText(pw::UpperAnsi(line.name));
        if (text.size() < 14)
            text.resize(14, ' ');
        answer.AppendResult(text + "*File not found !*\r");
    }
    (void)pw::DeleteFile(path);
    result_text = answer.Finish();
    return true;
}

bool AnswerFileRequests(const std::string& inbound, const RemoteSessionData& caller, SendList& send_list)
{
    std::string result;
    if (!ProcessRequests(inbound, caller, send_list, result))
        return false;
    (void)WriteRequestResultPacket(caller, result, send_list);
    return true;
}

}  // namespace mailer
