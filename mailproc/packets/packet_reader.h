#pragma once
// Reading a type-2 packet message by message into mail headers and texts for the tosser. Every string and the
// text are read with a bound, and a packet that breaks the format (short header, wrong version, a message
// type that is neither 2 nor the terminator, a field too long, the file ending inside a message) is reported
// as damaged: reading never goes past the end of the file and never guesses where a field starts.

#include <cstdint>
#include <string>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "mailproc/packets/byte_source.h"
#include "mailproc/packets/packed_message.h"
#include "mailproc/packets/packet_header.h"

namespace mailproc {

// Limits of what a packed message may bring.
constexpr std::size_t kDateFieldBytes = 20;   // date text with its NUL
constexpr std::size_t kMaxFieldRead = 300;    // a name or subject with its NUL
constexpr std::size_t kMaxKeptText = 131052;  // characters of text kept; the rest is cut
constexpr std::size_t kMaxKludgeLine = 511;   // longer lines are not interpreted
constexpr std::size_t kMaxAreaTag = 100;      // what the area list stores of a tag
constexpr const char* kTruncatedLine = "\r=== truncated ===\r";

struct PacketReadOptions
{
    bool ignore_errors = false;  // `IgnoreErrors`: overlong names and subjects are cut instead of refused
};

enum class PacketDamage {
    None,
    ShortHeader,     // fewer than 58 bytes
    WrongVersion,    // packet version word is not 2
    BadMessageType,  // neither 2 nor 0
    ShortMessage,    // the file ends inside a fixed part, the date or a name
    BadToName,       // "TONAME": 36 characters or more
    BadFromName,     // "FROMNAME"
    BadSubject,      // "SUBJECT": 72 characters or more
};

// One message as read.
struct PacketMail
{
    core::MailHeader header;  // addresses, attribute, date, names, subject, MSGID and reply serials
    std::string area_tag;     // empty for netmail
    std::string text;         // LF bytes dropped; the AREA line of echomail is not part of it (nor of its limit)
    bool latin1 = false;      // a ^ACHRS: LATIN-1 kludge
    bool bad_date = false;    // the date field ended before its 20th byte
    // Names and subject too long, cut to their widths with `IgnoreErrors` (BadToName, BadFromName, BadSubject).
    std::vector<PacketDamage> cut_fields;
    bool cut_text = false;       // the text was longer than kMaxKeptText and was cut
    bool ended_in_text = false;  // the file ended inside the text (what was read is here)
};

// The field name the tosser window shows for a bad field ("TONAME", "FROMNAME", "SUBJECT"), in the UI
// language (English or Russian); empty for other damage.
std::string DamagedFieldName(PacketDamage damage);

class PacketReader
{
public:
    PacketReader(ByteSource& source, PacketReadOptions options) : m_in(source), m_options(options) {}

    enum class Step {
        Mail,     // a message was read into the mail (it may have ended_in_text)
        End,      // the terminator, or the end of the file between messages
        Damaged,  // see Damage(); nothing of the broken message is given
    };

    // Reads and checks the header. false for damage (ShortHeader, WrongVersion).
    bool ReadHeader();
    const PacketHeader& Header() const { return m_header; }
    PacketKind Kind() const { return m_kind; }
    std::uint16_t OriginZone() const { return m_origin_zone; }
    // The text form of the header's origin with point 0 ("2:999/1"), as boss lines and area uplinks hold it; a
    // point's 2+ header with the origin net -1 gives the net of its auxiliary net field.
    std::string OriginText() const;

    Step Next(PacketMail& mail);
    PacketDamage Damage() const { return m_damage; }
    // The message type word that was refused (BadMessageType) and the packet version (WrongVersion).
    std::uint16_t RefusedValue() const { return m_refused; }
    std::uint64_t Position() const { return m_in.Position(); }

private:
    Step Fail(PacketDamage damage);
    // A NUL-terminated field of at most max bytes; false when no NUL came (the file ended or the field is
    // longer). got_nul tells which.
    bool ReadString(std::size_t max, std::string& out, bool& got_nul);
    // The text up to its NUL; true when its first five bytes as they stand are "AREA:" in any case.
    bool ReadText(PacketMail& mail);

    ByteSource& m_in;
    PacketReadOptions m_options;
    PacketHeader m_header;
    PacketKind m_kind = PacketKind::Type2;
    std::uint16_t m_origin_zone = 0;
    PacketDamage m_damage = PacketDamage::None;
    std::uint16_t m_refused = 0;
};

// The header fields the kludge lines and the origin line of a text give (INTL, TOPT, FMPT, MSGID, REPLY,
// CHRS and " * Origin:"), applied to the mail as the reader does after reading the text.
void ApplyKludges(PacketMail& mail);

}  // namespace mailproc
