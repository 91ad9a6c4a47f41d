#include "core/text/packet_headers.h"

#include "core/config/config_list.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

// A NUL-terminated string of at most max_size bytes (its NUL included) at pos; false when the packet ends
// first or no NUL comes within the field.
bool ReadName(std::string_view packet, std::size_t& pos, std::size_t max_size, std::string_view& out)
{
    const std::string_view field = packet.substr(pos, max_size);
    const std::size_t nul = field.find('\0');
    if (nul == std::string_view::npos)
        return false;
    out = field.substr(0, nul);
    pos += nul + 1;
    return true;
}

}  // namespace

int ListPacketHeaders(std::string_view packet, CConfigList& list)
{
    if (packet.size() < kPacketHeaderSize)
        return 0;
    std::size_t pos = kPacketHeaderSize;
    while (packet.size() - pos >= kPackedMessageFixedSize) {
        const std::size_t message_offset = pos;
        pos += kPackedMessageFixedSize;
        if (packet.size() - pos < kPackedMessageDateSize)
            return 0;
        std::string_view date = packet.substr(pos, kPackedMessageDateSize);
        date = date.substr(0, date.find('\0'));
        pos += kPackedMessageDateSize;
        std::string_view to, from, subject;
        if (!ReadName(packet, pos, kMaxToNameSize, to) || !ReadName(packet, pos, kMaxFromNameSize, from) ||
            !ReadName(packet, pos, kMaxSubjectSize, subject))
            return 0;
        const std::size_t text_offset = pos;
        const std::size_t nul = packet.find('\0', pos);
        pos = nul == std::string_view::npos ? packet.size() : nul + 1;
        std::string row;
        row.append(to).append("\t").append(from).append("\t").append(subject).append("\t").append(date);
        row += '\t' + std::to_string(text_offset) + "\t" + std::to_string(message_offset) + "\t" +
               std::to_string(pos - message_offset);
        list.AddTail(row);
    }
    return 1;
}

int ReadPacketHeaders(std::string_view path, CConfigList& list)
{
    std::string packet;
    if (platform::win::ReadWholeFile(path, packet) != platform::win::FileError::None)
        return 0;
    return ListPacketHeaders(packet, list);
}

}  // namespace core
