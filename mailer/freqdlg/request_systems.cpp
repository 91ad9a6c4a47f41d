#include "mailer/freqdlg/request_systems.h"

#include "core/address/address_text.h"
#include "core/address/fido_address.h"
#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_lists.h"
#include "mailer/outbound/outbound_paths.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace pw = platform::win;

namespace {

constexpr std::size_t kMinAddress = 3;

std::string NodeText(const core::NodeInfo& info)
{
    std::string rest = info.rest;
    if (!rest.empty() && rest.back() == '\n')
        rest.pop_back();
    return info.sysop + "," + info.phone + "," + rest;
}

}  // namespace

std::vector<RequestSystem> RequestSystems(const std::string& outbound_root)
{
    std::vector<RequestSystem> systems;
    core::CConfigList folders;
    folders.ListSubdirectories(outbound_root);
    for (const std::string& name : folders) {
        const std::string folder = core::MakePath(outbound_root, name);
        if (!pw::IsFile(RequestListPath(folder)))
            continue;
        core::CFidoAddress address;
        address.SetAddress(name);
        systems.push_back({address.GetText(), folder});
    }
    return systems;
}

std::string RequestListPath(const std::string& folder)
{
    return core::MakePath(folder, kRequestListName);
}

std::vector<std::string> RequestLines(const std::string& folder)
{
    return ReadListLines(RequestListPath(folder), true);
}

AddRequestResult AddRequests(const RequestInput& input, std::string* folder)
{
    const std::string address = core::Trimmed(input.address);
    const std::string password = core::Trimmed(input.password);
    core::CConfigList names;
    names.SplitWords(input.names);
    if (address.size() < kMinAddress || names.IsEmpty())
        return AddRequestResult::MissingInput;
    if (address.front() != '#') {
        int zone = 0;
        int net = 0;
        int node = 0;
        int point = 0;
        if (core::ParseAddress(address, zone, net, &node, &point) < 3)
            return AddRequestResult::InvalidAddress;
    }
    core::CFidoAddress fido(address);
    std::string phone;
    if (fido.GetDialData(&phone) == 0)
        return AddRequestResult::InvalidAddress;
    std::string target;
    fido.MakeOutboundDir(target);
    if (folder != nullptr)
        *folder = target;
    std::vector<std::string> lines;
    for (const std::string& name : names)
        lines.push_back(FileRequestLine(name, password));
    // A list that cannot be written is passed over; the systems are shown again all the same.
    (void)AppendListLines(RequestListPath(target), lines);
    return AddRequestResult::Added;
}

bool RemoveRequestLine(const std::string& folder, int index)
{
    std::vector<std::string> lines = RequestLines(folder);
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return false;
    lines.erase(lines.begin() + index);
    return RewriteListLines(RequestListPath(folder), lines);
}

bool RemoveRequestList(const std::string& folder)
{
    return RewriteListLines(RequestListPath(folder), {});
}

std::vector<std::string> FileListItems(const std::string& folder, core::NodeLookupService& nodes)
{
    core::CConfigList files;
    files.ListFiles(core::MakePath(folder, "*.????list"));
    files.AppendFileInfo(folder);
    std::vector<std::string> items;
    for (std::string item : files) {
        // The name and its date; the size that follows is not shown here.
        if (const std::size_t tab = item.find('\t'); tab != std::string::npos)
            if (const std::size_t second = item.find('\t', tab + 1); second != std::string::npos)
                item.erase(second);
        const std::string name = item.substr(0, item.find('\t'));
        int address[4] = {};
        core::NodeInfo info;
        if (FileListAddress(name, address) &&
            nodes.FindNodeByAddress(address[0], address[1], address[2], address[3], info) != 0)
            item += "  \t" + NodeText(info);
        items.push_back(std::move(item));
    }
    return items;
}

bool FileListAddress(std::string_view file_name, int out[4])
{
    int* const fields[] = {&out[0], &out[1], &out[2], &out[3]};
    for (int i = 0; i < 4; ++i)
        out[i] = 0;
    return core::ScanFields(file_name, "___", fields, 4) >= 3;
}

}  // namespace mailer
