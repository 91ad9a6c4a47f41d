#include "mailer/outbound/send_list.h"

#include <algorithm>
#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/logs/mailer_log.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_lists.h"
#include "mailproc/packets/packet_file.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace pw = platform::win;

namespace {

void Log(const char* format, const std::string& text)
{
    char line[700];
    std::snprintf(line, sizeof line, format, text.c_str());
    core::MailerLogLine(line);
}

// The plain files of a folder in name order (the packets' names are their times).
std::vector<std::string> FolderFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& found : pw::FindFiles(core::MakePath(folder, "*")))
        if (!found.is_directory)
            names.push_back(found.name);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return pw::CompareNoCaseAnsi(a, b) < 0; });
    return names;
}

bool IsTic(const std::string& path)
{
    return pw::UpperAnsi(core::GetFileNamePart(path)).find(".TIC") != std::string::npos;
}

}  // namespace

void SendList::Add(std::string path, bool delete_after_send)
{
    m_entries.push_back({std::move(path), delete_after_send});
}

struct SendListBuilder
{
    enum class Names { All, Visible };  // Visible: names beginning with '.' are left out

    // The files of one folder: its "xfer.fls" lines, its other files with the delete mark; "files.req" and
    // packets still being written are left out.
    static void AddFolder(SendList& list, const std::string& folder, Names names)
    {
        for (const auto& name : FolderFiles(folder)) {
            const std::string path = core::MakePath(folder, name);
            if (pw::EqualsNoCaseAnsi(name, kRequestListName))
                continue;
            if (pw::EqualsNoCaseAnsi(name, kXferListName)) {
                AddXferLines(list, path);
                continue;
            }
            if ((names == Names::Visible && name.front() == '.') || mailproc::PacketBeingWritten(path))
                continue;
            list.Add(path, true);
        }
    }

    static void AddXferLines(SendList& list, const std::string& xfer_list)
    {
        for (const auto& line : ReadListLines(xfer_list)) {
            XferLine x = ParseXferLine(line);
            list.Add(std::move(x.path), x.delete_after_send);
        }
        AddListOnce(list, xfer_list);
    }

    // Merging an AKA's folder into the called one: its requests and attaches move there, its files are sent.
    static void MergeFolder(SendList& list, const std::string& folder)
    {
        list.m_claim.Add(folder);
        Log("Checking OUTBOUND for %s", folder);
        const std::string& d = list.m_directory;
        for (const auto& name : FolderFiles(folder)) {
            const std::string path = core::MakePath(folder, name);
            if (pw::EqualsNoCaseAnsi(name, kRequestListName)) {
                Log("Appending file requests for %s", folder);
                if (AppendListLines(core::MakePath(d, kRequestListName), ReadListLines(path, true)))
                    (void)pw::DeleteFile(path);
                else
                    core::MailerLogLine("Unable to append file requests!");
            } else if (pw::EqualsNoCaseAnsi(name, kXferListName)) {
                Log("Appending file transfers for %s", folder);
                const std::vector<std::string> lines = ReadListLines(path);
                for (const auto& line : lines) {
                    XferLine x = ParseXferLine(line);
                    list.Add(std::move(x.path), x.delete_after_send);
                }
                if (AppendListLines(core::MakePath(d, kXferListName), lines) &&
                    pw::DeleteFile(path) == pw::FileError::None) {
                    AddListOnce(list, core::MakePath(d, kXferListName));
                } else {
                    // What could not move stays where it was and is cleaned up there after the transfer.
                    core::MailerLogLine("Unable to append all file transfers");
                    AddListOnce(list, core::MakePath(d, kXferListName));
                    AddListOnce(list, path);
                }
            } else if (name.front() != '.' && !mailproc::PacketBeingWritten(path)) {
                list.Add(path, true);
            }
        }
    }

    static void AddListOnce(SendList& list, const std::string& xfer_list)
    {
        if (std::find(list.m_xfer_lists.begin(), list.m_xfer_lists.end(), xfer_list) == list.m_xfer_lists.end())
            list.m_xfer_lists.push_back(xfer_list);
    }

    static void Begin(SendList& list, const std::string& directory)
    {
        list.m_directory = directory;
        list.m_claim.Add(directory);
    }

    static void Finish(SendList& list, std::span<const std::string> sent_paths, bool transfer_ok)
    {
        for (const auto& xfer_list : list.m_xfer_lists)
            if (!RemoveSentXferLines(xfer_list, sent_paths))
                Log("Unable to update %s", xfer_list);
        if (!list.m_request_file.empty()) {
            const bool sent = std::any_of(sent_paths.begin(), sent_paths.end(), [&](const std::string& p) {
                return pw::EqualsNoCaseAnsi(p, list.m_request_file);
            });
            if (!transfer_ok || !sent)
                (void)RestoreSessionRequestFile(list.m_directory, list.m_request_file);
            list.m_request_file.clear();
        }
        list.m_xfer_lists.clear();
        list.m_claim.Release();
    }

    static void SetRequestFile(SendList& list, std::string path) { list.m_request_file = std::move(path); }
    static std::vector<SendEntry>& Entries(SendList& list) { return list.m_entries; }
    static SendList& Claimed(SendList& list, const std::string& folder)
    {
        list.m_claim.Add(folder);
        return list;
    }
};

SendList StartCallSendList(const std::string& directory)
{
    SendList list;
    SendListBuilder::Begin(list, directory);
    SendListBuilder::AddFolder(list, directory, SendListBuilder::Names::All);
    SendListBuilder::AddFolder(list, core::MakePath(directory, kNetmailFolderName), SendListBuilder::Names::All);
    return list;
}

void CompleteCallSendList(SendList& list, const CallPeer& peer)
{
    std::vector<std::string> merged;
    for (const auto& aka : peer.accepted_akas) {
        for (const auto& folder : AddressFolders(aka)) {
            if (SameFolder(folder, list.Directory()) ||
                std::any_of(merged.begin(), merged.end(), [&](const std::string& m) { return SameFolder(m, folder); }))
                continue;
            merged.push_back(folder);
            SendListBuilder::MergeFolder(list, folder);
        }
    }
    std::string request = MakeSessionRequestFile(list.Directory(), peer.main_address.net, peer.main_address.node);
    if (!request.empty())
        list.Add(request, false);
    SendListBuilder::SetRequestFile(list, std::move(request));
    OrderSendList(list);
    // Nothing that exists is left to send: an empty packet makes the session one the other side accepts.
    if (list.Empty() && !peer.no_empty_packet) {
        const std::string packet =
            WriteEmptyPacket(list.Directory(), peer.own_address, peer.main_address, peer.session_password);
        if (!packet.empty())
            list.Add(packet, true);
    }
}

SendList AnswerSendList(const std::vector<FtnAddress>& accepted_akas)
{
    SendList list;
    std::vector<std::string> folders;
    for (const auto& aka : accepted_akas)
        for (const auto& folder : AddressFolders(aka))
            if (std::none_of(folders.begin(), folders.end(),
                             [&](const std::string& f) { return SameFolder(f, folder); }))
                folders.push_back(folder);
    for (const auto& folder : folders) {
        Log("Checking OUTBOUND for %s", folder);
        SendListBuilder::AddFolder(SendListBuilder::Claimed(list, folder), folder, SendListBuilder::Names::Visible);
    }
    OrderSendList(list);
    return list;
}

void OrderSendList(SendList& list)
{
    std::vector<SendEntry>& entries = SendListBuilder::Entries(list);
    std::vector<SendEntry> kept;
    std::vector<SendEntry> tics;
    for (auto& entry : entries) {
        if (!pw::IsFile(entry.path)) {
            Log("File %s not found !", entry.path);
            continue;
        }
        (IsTic(entry.path) ? tics : kept).push_back(std::move(entry));
    }
    kept.insert(kept.end(), std::make_move_iterator(tics.begin()), std::make_move_iterator(tics.end()));
    entries = std::move(kept);
}

void FinishSendList(SendList& list, std::span<const std::string> sent_paths, bool transfer_ok)
{
    SendListBuilder::Finish(list, sent_paths, transfer_ok);
}

std::string WriteEmptyPacket(const std::string& directory, const FtnAddress& own, const FtnAddress& remote,
                             const std::string& session_password)
{
    mailproc::PacketRoute route;
    route.own = own;
    route.destination = remote;
    route.password = session_password;
    (void)pw::CreateDirectoryPath(directory);
    mailproc::PacketFile packet;
    const bool created = packet.Create(directory, mailproc::BuildPacketHeaderNow(route));
    if (!created || !packet.Close()) {
        if (created)
            (void)pw::DeleteFile(packet.Path());
        core::ShowMessage("E_CANTCREATEDUMMY", packet.Path());
        return {};
    }
    return packet.Path();
}

}  // namespace mailer
