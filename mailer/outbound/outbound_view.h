#pragma once
// What the outbound viewers show and change, without a screen: the systems with something waiting and the kinds
// of what waits, the mails of a packet and their text, and the deletion of a mail, a packet or a system's whole
// outbound. A mail is deleted by writing the packet less that mail beside it and renaming it over the old one,
// so any failure leaves the old packet whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// The kinds of waiting items in a folder, joined by ",": "TRANSFER", "FILEREQ", "TIC", "MAIL"; empty when the
// folder holds no file.
std::string OutboundKinds(std::string_view directory);

// One line per system folder of the outbound root that holds a file: folder name relative to the root (a
// system's netmail folder as "<name>\NETMAIL"), TAB, what the address resolves to, TAB, the kinds. Empty
// folders are removed first.
std::vector<std::string> ScanOutboundSystems(std::string_view root);

// The folder of a systems line: the root and field 0.
std::string OutboundSystemFolder(std::string_view root, std::string_view line);

// Fields of a mail row (TAB-separated, texts in the OEM code page as packed).
enum MailRowField : int {
    kRowFrom = 0,
    kRowTo = 1,
    kRowSubject = 2,
    kRowDate = 3,
    kRowMessageOffset = 4,
    kRowTextOffset = 5,
    kRowLength = 6,
};

// The mail rows of a packet; false when it cannot be read or is damaged (rows before the damage are given).
bool ListPacketMails(std::string_view packet_path, std::vector<std::string>& rows);

// The display buffer of a mail text.
inline constexpr std::size_t kMailViewBytes = 0x20000;

// The text of a mail as shown: at most the mail's length from its text offset, ending at the first NUL; a text
// that does not end within the display buffer is cut at its last CR before the limit. Each 0x01 becomes a
// blank and each CR a CR LF. false when the packet cannot be opened.
bool ReadMailViewText(std::string_view packet_path, std::string_view row, std::string& text);
// The same on the text bytes as read (up to kMailViewBytes of them).
std::string MailViewText(std::string_view bytes);

enum class MailDeleteResult {
    Deleted,        // the packet was written again without the mail
    PacketDeleted,  // it was the only mail: the packet is gone
    CannotOpen,     // the packet cannot be read: it stays as it is
    BadRow,         // the row's offset and length do not lie within the packet: nothing changed
    WriteFailed,    // the new packet could not be written: the old one stays whole
};
// Removes the mail of the row from the packet.
MailDeleteResult DeletePacketMail(std::string_view packet_path, std::string_view row, bool only_mail);

// Deletes every file of a system folder (the folder and its sub-folders stay).
void DeleteOutboundFiles(std::string_view directory);

// When a bundle waits in the folder, unpacks it there and deletes it when that succeeded. 1 unpacked, 0 failed,
// -1 no bundle.
int UnpackWaitingBundle(std::string_view directory);

// Packs the folder's packets into its bundle again with the packer of the boss line whose address is the
// folder's, unless `PackOutbound` is off or the folder is a netmail folder; folders of other systems stay as
// they are. 1 packed, 0 failed, -1 nothing to do.
int RepackOutbound(std::string_view directory);

}  // namespace mailer
