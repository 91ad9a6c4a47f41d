#pragma once
// The remote-monitor datagram: 108 bytes in both directions, little-endian, read and written field by field.
//   0  int32  type
//   4  int32  parameter
//   8  char[100] text, NUL-terminated (at most 99 characters), or raw bytes for the types 16 and 17
// A message box sent for a remote answer (type 13) carries a request tag in the last four bytes of the text
// area (offset 104), its text then cut to 95 characters; the answer (type 14) echoes the tag at the same place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

constexpr std::size_t kRemoteRecordSize = 108;
constexpr std::size_t kRemoteTextOffset = 8;
constexpr std::size_t kRemoteTextSize = 100;
constexpr std::size_t kRemoteMaxText = 99;
constexpr std::size_t kRemoteTagOffset = 104;
constexpr std::size_t kRemoteMaxTaggedText = 95;
// Type 16 holds 32-bit indexes from offset 8: no more than fit in the text area.
constexpr std::size_t kRemoteMaxIndexes = kRemoteTextSize / 4;

enum class RemoteType : std::int32_t {
    MailerLine = 1,       // a line of the mailer window's log list
    SessionFields = 2,    // the mailer window's session fields
    RemoteInfo = 3,       // a further text of the mailer window
    QueueFollows = 4,     // the outbound queue list follows
    QueueLine = 5,        // one queue line
    QueueSelected = 6,    // the parameter is the index of a selected queue line
    Rescan = 10,          // received: the mailer window's Rescan button
    Abort = 11,           // received: its Abort button
    Start = 12,           // received: its Start button
    MessageBox = 13,      // a message box to be answered remotely; the parameter is its style
    BoxAnswer = 14,       // received: the parameter is the button that answers the pending box
    Exit = 15,            // received: the main window's exit command
    QueueSelection = 16,  // received: the queue lines to select
    Lamps = 17,           // the six mailer lamp states, one byte each from offset 8
};

struct RemoteRecord
{
    std::int32_t type = 0;
    std::int32_t parameter = 0;
    std::array<std::uint8_t, kRemoteTextSize> text{};  // unused bytes are 0
    std::uint32_t tag = 0;                             // request tag of the types 13 and 14 (0: none), at offset 104

    // A record whose text is the given text cut to 99 characters.
    static RemoteRecord WithText(RemoteType type, std::int32_t parameter, std::string_view text);
    // A type-13 record: text cut to 95 characters and the request tag at offset 104.
    static RemoteRecord TaggedBox(std::int32_t style, std::string_view text, std::uint32_t tag);
    // A record whose first bytes are raw data (lamp states), the rest 0.
    static RemoteRecord WithBytes(RemoteType type, std::int32_t parameter, std::span<const std::uint8_t> bytes);

    // The text up to its NUL; never more than 99 characters whatever the bytes hold.
    std::string Text() const;
    // The type-16 indexes: at most min(parameter, 25) of them; none for a negative parameter.
    std::vector<std::int32_t> Indexes() const;

    std::array<std::uint8_t, kRemoteRecordSize> Encode() const;
    // Exactly 108 bytes decode; anything else is refused. A text's last byte (107) is forced to NUL; the
    // raw types 16 and 17 and the tagged answer keep their bytes.
    static bool Decode(std::span<const std::uint8_t> bytes, RemoteRecord& out);
};

}  // namespace core
