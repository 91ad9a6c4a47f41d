#include "mailer/outbound/transfer_list.h"

#include "platform/win/path_names.h"
#include "platform/win/text_file.h"

namespace mailer {

std::string TransferListLine(std::string_view path, bool delete_after_sending)
{
    std::string line = delete_after_sending ? "+" : "";
    return line.append(path);
}

platform::win::FileError AppendToTransferList(std::string_view outbound_directory, std::string_view path,
                                              bool delete_after_sending)
{
    return platform::win::AppendText(platform::win::JoinPath(outbound_directory, kTransferListName),
                                     TransferListLine(path, delete_after_sending) + "\n");
}

}  // namespace mailer
