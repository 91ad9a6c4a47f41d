#include "mailer/outbound/transfer_list.h"

#include "mailer/outbound/outbound_lists.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

std::string TransferListLine(std::string_view path, bool delete_after_sending)
{
    std::string line = delete_after_sending ? "+" : "";
    return line.append(path);
}

platform::win::FileError AppendToTransferList(std::string_view outbound_directory, std::string_view path,
                                              bool delete_after_sending)
{
    (void)platform::win::CreateDirectoryPath(outbound_directory);
    return AppendListLine(platform::win::JoinPath(outbound_directory, kTransferListName),
                          TransferListLine(path, delete_after_sending))
               ? platform::win::FileError::None
               : platform::win::FileError::Other;
}

}  // namespace mailer
