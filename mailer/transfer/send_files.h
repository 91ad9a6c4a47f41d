#pragma once
// The session's send list as the transfer engines take it, and the file in hand: `SumSendListSizes`,
// `OpenSendFile`, and the test whether a sent file lies in the called system's outbound folder (those files the
// engines delete once sent; files named elsewhere stay where they are).

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/file.h"

namespace mailer {

// One file to send and its delete mark (the '+' of the outbound lists).
struct OutgoingFile
{
    std::string path;
    bool delete_after_send = false;
};

// Positions on the wire are 32-bit signed: larger files are not offered.
inline constexpr std::uint64_t kMaxSendFileSize = 0x7FFFFFFF;

// `SumSendListSizes`: the sizes of the files that exist.
std::uint64_t SumSendListSizes(const std::vector<OutgoingFile>& files);

struct SendFile
{
    platform::win::File file;
    std::string path;
    std::string wire_name;  // name and extension, upper case
    std::uint64_t size = 0;
    std::time_t modified = 0;  // seconds since 1970
};

// `OpenSendFile`: entry n (from 1) opened for reading. false past the end of the list; false with
// "-HSEND: Unable to open %s" in the session log when it cannot be opened (or is too large to send).
bool OpenSendFile(const std::vector<OutgoingFile>& files, std::size_t n, SendFile& out);

// The path lies in the folder or below it, compared component by component as the file layer resolves both
// ('\' and '/' alike, "." and ".." taken out, relative paths from the current folder). An empty folder holds
// nothing.
bool PathInsideDirectory(std::string_view path, std::string_view directory);

}  // namespace mailer
