#pragma once
// The transfer list "xfer.fls" of an outbound folder: the files to send that the folder does not hold itself,
// one path per line, a leading '+' asking for the file to be deleted once it is sent. Readers drop that '+'.

#include <string>
#include <string_view>

#include "mailer/outbound/outbound_paths.h"
#include "platform/win/file_error.h"

namespace mailer {

inline constexpr const char* kTransferListName = kXferListName;

// The line of a path: the path, with '+' in front when the file goes once it is sent.
std::string TransferListLine(std::string_view path, bool delete_after_sending);
// Appends the line to "xfer.fls" of the outbound folder, which is created with it when missing; under the lock of
// every list change (outbound_lists.h).
[[nodiscard]] platform::win::FileError AppendToTransferList(std::string_view outbound_directory, std::string_view path,
                                                            bool delete_after_sending);

}  // namespace mailer
