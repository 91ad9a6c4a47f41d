#include "mailer/outbound/outbound_view.h"

#include <algorithm>
#include <cctype>

#include "core/address/address_resolution.h"
#include "core/address/fido_address.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "core/text/packet_headers.h"
#include "core/util/file_helpers.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_paths.h"
#include "mailproc/bundles/bundle_name.h"
#include "mailproc/bundles/pack_mail.h"
#include "mailproc/bundles/unpack_archive.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

namespace win = platform::win;

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

bool ParseOffset(const std::string& text, std::uint64_t& out)
{
    if (text.empty() || text.size() > 19 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    out = std::stoull(text);
    return true;
}

bool IsNetmailFolder(std::string_view directory)
{
    while (!directory.empty() && (directory.back() == '/' || directory.back() == '\\'))
        directory.remove_suffix(1);
    const std::size_t cut = directory.find_last_of("/\\");
    const std::string_view last = cut == std::string_view::npos ? directory : directory.substr(cut + 1);
    return Lower(last) == Lower(kNetmailFolderName);
}

// The folder name as an address text, from its directory form.
std::string FolderAddress(std::string_view directory)
{
    while (!directory.empty() && (directory.back() == '/' || directory.back() == '\\'))
        directory.remove_suffix(1);
    const std::size_t cut = directory.find_last_of("/\\");
    core::CFidoAddress address;
    address.SetAddress(cut == std::string_view::npos ? directory : directory.substr(cut + 1));
    return address.GetText();
}

}  // namespace

std::string OutboundKinds(std::string_view directory)
{
    bool transfer = false, request = false, tic = false, mail = false;
    for (const auto& entry : win::FindFiles(core::MakePath(directory, "*.*"))) {
        if (entry.is_directory)
            continue;
        const std::string name = Lower(entry.name);
        if (name == kXferListName)
            transfer = true;
        else if (name == kRequestListName)
            request = true;
        else if (name.find(".tic") != std::string::npos)
            tic = tic || (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tic") == 0);
        else
            mail = true;
    }
    std::string kinds;
    const auto add = [&](bool on, const char* kind) {
        if (!on)
            return;
        if (!kinds.empty())
            kinds += ',';
        kinds += kind;
    };
    add(transfer, "TRANSFER");
    add(request, "FILEREQ");
    add(tic, "TIC");
    add(mail, "MAIL");
    return kinds;
}

std::vector<std::string> ScanOutboundSystems(std::string_view root)
{
    core::CConfigList folders;
    (void)folders.ListSubdirectories(root);
    folders.RemoveEmptyDirectories(root);
    (void)folders.ListSubdirectories(root);
    std::vector<std::string> entries;
    for (int i = 0; i < folders.GetCount(); ++i) {
        const std::string name = folders.GetAt(i);
        entries.push_back(name);
        if (win::IsDirectory(core::MakePath(core::MakePath(root, name), kNetmailFolderName)))
            entries.push_back(name + "\\" + kNetmailFolderName);
    }
    std::vector<std::string> lines;
    for (const std::string& entry : entries) {
        const std::string kinds = OutboundKinds(OutboundSystemFolder(root, entry));
        if (kinds.empty())
            continue;
        std::string address, info;
        (void)core::ResolveAddress(FolderAddress(entry.substr(0, entry.find('\\'))), address, info, false, true, true,
                                   nullptr, false, false);
        lines.push_back(entry + '\t' + info + '\t' + kinds);
    }
    return lines;
}

std::string OutboundSystemFolder(std::string_view root, std::string_view line)
{
    return core::MakePath(root, Field(line, 0));
}

bool ListPacketMails(std::string_view packet_path, std::vector<std::string>& rows)
{
    rows.clear();
    core::CConfigList listed;
    const int whole = core::ReadPacketHeaders(packet_path, listed);
    // The listing gives to, from, subject, date, text offset, message offset, length.
    for (int i = 0; i < listed.GetCount(); ++i) {
        const std::string& line = listed.GetAt(i);
        rows.push_back(Field(line, 1) + '\t' + Field(line, 0) + '\t' + Field(line, 2) + '\t' + Field(line, 3) + '\t' +
                       Field(line, 5) + '\t' + Field(line, 4) + '\t' + Field(line, 6));
    }
    return whole == 1;
}

std::string MailViewText(std::string_view bytes)
{
    std::string_view text = bytes.substr(0, std::min(bytes.size(), kMailViewBytes));
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    } else if (bytes.size() >= kMailViewBytes) {
        // Cut where a line ends, so the view never shows half a line (or half a character sequence).
        const std::size_t cr = text.rfind('\r');
        if (cr != std::string_view::npos)
            text = text.substr(0, cr + 1);
    }
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\x01') {
            out += ' ';
        } else if (c == '\r') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool ReadMailViewText(std::string_view packet_path, std::string_view row, std::string& text)
{
    text.clear();
    std::uint64_t offset = 0, length = 0;
    if (!ParseOffset(Field(row, kRowTextOffset), offset) || !ParseOffset(Field(row, kRowLength), length))
        return false;
    win::File file;
    if (file.Open(packet_path, {.access = win::FileAccess::Read}) != win::FileError::None)
        return false;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, kMailViewBytes)), '\0');
    std::size_t got = 0;
    if (file.ReadAt(offset, bytes.data(), bytes.size(), got) != win::FileError::None)
        return false;
    bytes.resize(got);
    text = MailViewText(bytes);
    return true;
}

MailDeleteResult DeletePacketMail(std::string_view packet_path, std::string_view row, bool only_mail)
{
    if (only_mail) {
        (void)win::DeleteFile(packet_path);
        return win::PathExists(packet_path) ? MailDeleteResult::WriteFailed : MailDeleteResult::PacketDeleted;
    }
    std::string packet;
    if (win::ReadWholeFile(packet_path, packet) != win::FileError::None)
        return MailDeleteResult::CannotOpen;
    std::uint64_t offset = 0, length = 0;
    if (!ParseOffset(Field(row, kRowMessageOffset), offset) || !ParseOffset(Field(row, kRowLength), length) ||
        offset < core::kPacketHeaderSize || length == 0 || offset > packet.size() || length > packet.size() - offset)
        return MailDeleteResult::BadRow;
    std::string rest = packet.substr(0, static_cast<std::size_t>(offset));
    rest.append(packet, static_cast<std::size_t>(offset + length));
    if (win::WriteFileAtomically(packet_path, rest, false) != win::FileError::None)
        return MailDeleteResult::WriteFailed;
    return MailDeleteResult::Deleted;
}

void DeleteOutboundFiles(std::string_view directory)
{
    core::RemoveFiles(core::MakePath(directory, "*.*"), true);
}

int UnpackWaitingBundle(std::string_view directory)
{
    std::string bundle;
    if (mailproc::MakeBundleName(directory, bundle) != 1)
        return -1;
    if (mailproc::UnpackArchive(bundle, std::string(directory)) != 1)
        return 0;
    (void)win::DeleteFile(bundle);
    return 1;
}

int RepackOutbound(std::string_view directory)
{
    if (core::ProfileGetInt(core::ProfileSection::Common, "PackOutbound", 1) == 0 || IsNetmailFolder(directory))
        return -1;
    std::string line;
    if (!core::FindBossLineByAddress(FolderAddress(directory), line))
        return -1;
    const std::string packer = core::BossLineField(line, core::kBossPacker);
    if (packer.empty() || win::FindFiles(core::MakePath(directory, "*.pkt")).empty())
        return -1;
    std::string bundle;
    (void)mailproc::MakeBundleName(directory, bundle);
    return mailproc::PackMail(bundle, core::MakePath(directory, "*.pkt"), packer);
}

}  // namespace mailer
