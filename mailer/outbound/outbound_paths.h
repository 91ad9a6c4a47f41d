#pragma once
// The outbound folder of a system and the names in it: "xfer.fls" (files to send that lie elsewhere), "files.req"
// (file requests) and the netmail folder "NETMAIL"; the folders one address sends from; and the comparison of
// paths by their components, which tells whether a file lies inside a folder.

#include <string>
#include <string_view>
#include <vector>

#include "mailproc/packets/packet_file.h"

namespace mailer {

inline constexpr const char* kXferListName = "xfer.fls";
inline constexpr const char* kRequestListName = "files.req";
inline constexpr const char* kNetmailFolderName = "NETMAIL";

using mailproc::FtnAddress;

// OutboundPath joined with the directory form of the address ("%d_%d_%d_%d", or "%d_%d_%d" for point 0).
std::string OutboundDirectory(const FtnAddress& address);

// The existing outbound folders of an address: a point's own folder; for a node its exact folder "%d_%d_%d" and
// those of its points "%d_%d_%d_%d" (so 2:5020/1 never takes 2_5020_10), the node's first, the points' in
// name order.
std::vector<std::string> AddressFolders(const FtnAddress& address);

// The path made absolute against the current folder, "." and ".." resolved, separators made one '/', and every
// component that exists in another case spelt as it is on the disk.
std::string NormalPath(std::string_view path);
// Whether the path is the folder or lies below it, compared component by component without regard to case.
bool IsInsideFolder(std::string_view path, std::string_view folder);
bool SameFolder(std::string_view a, std::string_view b);

}  // namespace mailer
