#pragma once
// The listing of the messages in a type-2 FidoNet packet, for the packet viewer and the engine.
//
// Packed message (behind the 58-byte packet header, one after the other):
//   offset  size  field
//        0     2  message type (2)          2  2  origin node     4  2  destination node
//        6     2  origin net                8  2  destination net 10  2  attributes   12  2  cost
//       14    20  date and time text, NUL-terminated within the field
//       34     -  to name (at most 36 bytes with its NUL), from name (36), subject (72), text up to its NUL

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

class CConfigList;

constexpr std::size_t kPacketHeaderSize = 58;
constexpr std::size_t kPackedMessageFixedSize = 14;
constexpr std::size_t kPackedMessageDateSize = 20;
constexpr std::size_t kMaxToNameSize = 36;
constexpr std::size_t kMaxFromNameSize = 36;
constexpr std::size_t kMaxSubjectSize = 72;

// Adds one row per packed message: to, from, subject, date text, offset of the text, offset of the message
// and its length in bytes (the fixed part, date, names, subject and text with their NULs), TAB-separated.
// 1 when the packet was listed whole; 0 when it cannot be read, is shorter than its header, or a message is
// damaged (its fixed part, date or a name cut off by the end, or a name longer than its field); rows of the
// messages before a damaged one stay in the list.
int ReadPacketHeaders(std::string_view path, CConfigList& list);
// The same on the packet's bytes.
int ListPacketHeaders(std::string_view packet, CConfigList& list);

}  // namespace core
