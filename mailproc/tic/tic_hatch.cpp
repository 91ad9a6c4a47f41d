#include "mailproc/tic/tic_hatch.h"

#include <cstdio>
#include <vector>

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/lang/version_info.h"
#include "core/logs/job_log.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/transfer_list.h"
#include "platform/serial/checksum.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr std::size_t kCrcBlock = 32762;

std::string FullAddress(int zone, int net, int node, int point)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d/%d.%d", zone, net, node, point);
    return text;
}

// The description's lines: cut at each CR (an LF right behind it belongs to the line end), each without its
// trailing CRs, LFs and blanks.
std::vector<std::string> DescriptionLines(const std::string& description)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t cr = description.find('\r', start);
        std::string line = description.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        lines.push_back(line);
        if (cr == std::string::npos)
            break;
        start = cr + 1;
        if (start < description.size() && description[start] == '\n')
            ++start;
        if (start >= description.size())
            break;
    }
    return lines;
}

}  // namespace

std::uint32_t FileCrc32(const std::string& path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(path, mode) != pw::FileError::None)
        return 0;
    std::vector<std::uint8_t> block(kCrcBlock);
    std::uint32_t crc = 0xFFFFFFFFu;
    while (true) {
        std::size_t done = 0;
        if (file.Read(block.data(), block.size(), done) != pw::FileError::None)
            return 0;
        if (done == 0)
            break;
        platform::serial::Crc32Block(block.data(), done, crc);
    }
    return ~crc;
}

std::string MakeTicName(const std::string& directory, std::time_t now)
{
    auto stamp = static_cast<std::uint32_t>(now);
    for (;;) {
        char name[16];
        std::snprintf(name, sizeof name, "%08X.TIC", stamp);
        const std::string path = core::MakePath(directory, name);
        if (!pw::PathExists(path))
            return path;
        ++stamp;
    }
}

std::string MakeTicName(const std::string& directory)
{
    return MakeTicName(directory, pw::NowSeconds());
}

std::vector<std::string> BuildTicLines(const HatchedTic& tic)
{
    std::vector<std::string> lines;
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X", tic.crc);
    lines.push_back("Area " + tic.area);
    lines.push_back("Origin " + tic.own_address);
    lines.push_back("From " + tic.own_address);
    if (!tic.replaces.empty())
        lines.push_back("Replaces " + pw::UpperAnsi(core::Trimmed(tic.replaces)));
    if (!tic.magic.empty())
        lines.push_back("Magic " + core::Trimmed(tic.magic));
    lines.push_back("File " + tic.file_name);
    if (tic.description.find('\r') == std::string::npos) {
        lines.push_back("Desc " + tic.description);
    } else {
        const std::vector<std::string> description = DescriptionLines(tic.description);
        lines.push_back("Desc " + description.front());
        for (const std::string& line : description)
            lines.push_back("LDesc " + line);
    }
    lines.push_back(std::string("Crc ") + crc);
    lines.push_back("Created by " + tic.created_by);
    lines.push_back("Path " + tic.own_address + " " + tic.date_text + " " + tic.time_text);
    lines.push_back("Seenby " + tic.own_address + " ");
    lines.push_back("Pw " + tic.password);
    return lines;
}

int HatchTic(const HatchRequest& r)
{
    // The outbound folder of the uplink, created when missing.
    const std::string outbound = core::MakePath(
        core::OutboundPath(), core::FormatAddressDir(r.uplink_zone, r.uplink_net, r.uplink_node, r.uplink_point));
    (void)pw::CreateDirectoryPath(outbound);
    const std::string tic_path = MakeTicName(outbound);
    if (!pw::IsFile(r.file_path))
        return 0;

    HatchedTic tic;
    tic.area = pw::UpperAnsi(r.area);
    tic.own_address = FullAddress(r.own_zone, r.own_net, r.own_node, r.own_point);
    tic.replaces = r.replaces;
    tic.magic = r.magic;
    tic.file_name = pw::UpperAnsi(core::GetFileNamePart(r.file_path));
    tic.description = r.description;
    tic.crc = FileCrc32(r.file_path);
    tic.created_by = core::GetVersionText(0);
    core::LocalDateTimeTexts(tic.date_text, tic.time_text);
    tic.password = pw::UpperAnsi(r.password);
    if (pw::WriteTextLines(tic_path, BuildTicLines(tic), pw::LineEnd::CrLf) != pw::FileError::None) {
        (void)core::ShowMessage("E_CNEWTIC", tic_path);
        return 0;
    }
    if (mailer::AppendToTransferList(outbound, r.file_path, r.delete_after_sending) != pw::FileError::None) {
        (void)pw::DeleteFile(tic_path);  // no TIC goes out without its file
        (void)core::ShowMessage("E_CNAF", r.file_path);
        return 0;
    }
    return 1;
}

}  // namespace mailproc
