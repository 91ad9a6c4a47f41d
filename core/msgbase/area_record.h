#pragma once
// One message area as stored in "areas.wwd": 562 bytes, little-endian, no padding. The base tool reads and
// writes the same records, so the layout is fixed byte for byte; unknown bytes are carried through unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/msgbase/le_bytes.h"

namespace core {

// The 16 bytes that close every area record and open every text record: the words 0xAFFEAFFE, 0xAFFEAFFE,
// 0x01020304, 0x04030201, little-endian.
inline constexpr std::array<std::uint8_t, 16> kMsgBaseMarker = {0xFE, 0xAF, 0xFE, 0xAF, 0xFE, 0xAF, 0xFE, 0xAF,
                                                                0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x03, 0x04};

// Area flags at offset 8.
enum AreaFlag : std::uint32_t {
    kAreaPurgePending = 0x02,  // cleared by a successful purge
    kAreaLocked = 0x04,        // advisory lock, never survives a load
    kAreaToScan = 0x10,        // holds mail waiting for the outbound scan
    kAreaAdded = 0x2000,       // set on every record when it is added to the list
};

inline constexpr std::string_view kAutoSavePrefix = "ASAVED:  ";  // six letters, colon, two blanks
inline constexpr std::string_view kBbsAreaTag = "$BBSMAILS$";

struct AreaRecord
{
    static constexpr std::size_t kSize = 562;

    // Offsets of the stored fields.
    enum Offset : std::size_t {
        kIndex = 0,
        kRecordSize = 4,
        kFlags = 8,
        kDescription = 12,
        kTag = 141,
        kBaseName = 242,
        kHdrHandle = 374,
        kMesHandle = 378,
        kAka = 382,
        kUplink = 403,
        kGroup = 434,
        kCreationAgeLimit = 450,
        kReceptionAgeLimit = 454,
        kMailLimit = 458,
        kCreationAgeRule = 462,
        kReceptionAgeRule = 466,
        kMailLimitRule = 470,
        kTotalMails = 474,
        kReadMails = 478,
        kCarbonCopy = 482,
        kExtraDaysUnread = 486,
        kCreationTime = 490,
        kSortStamp = 494,
        kReserved = 498,
        kMarker = 546,
    };

    std::int32_t index = 0;            // position in the list, rewritten at every load and sort
    std::int32_t record_size = kSize;  // always 562
    std::uint32_t flags = 0;           // AreaFlag bits; other bits are kept as they are
    FixedText<129> description;        // ANSI
    FixedText<101> tag;                // compared without regard to case; '#' first: deleted by the user
    FixedText<132> base_name;          // "%08d": names the ".hdr" and ".mes" files
    std::int32_t hdr_handle = -1;      // while running: -1 closed, else open (meaningless on disk)
    std::int32_t mes_handle = -1;
    FixedText<21> aka;     // own address used in this area
    FixedText<31> uplink;  // address of the boss that feeds the area
    FixedText<16> group;
    std::int32_t creation_age_limit = 0;   // days
    std::int32_t reception_age_limit = 0;  // days
    std::int32_t mail_limit = 0;
    std::int32_t creation_age_rule = 0;  // booleans: any non-zero value is on (the base tool writes others)
    std::int32_t reception_age_rule = 0;
    std::int32_t mail_limit_rule = 0;
    std::int32_t total_mails = 0;
    std::int32_t read_mails = 0;
    std::int32_t carbon_copy = 0;  // a local area whose mail is never exported
    std::int32_t extra_days_unread = 0;
    std::int32_t creation_time = 0;           // seconds since 1970
    std::int32_t sort_stamp = 0;              // -1 after every sort
    std::array<std::uint8_t, 48> reserved{};  // kept as stored
    std::array<std::uint8_t, 16> marker{};    // rewritten at every save

    bool CreationAgeRuleOn() const { return creation_age_rule != 0; }
    bool ReceptionAgeRuleOn() const { return reception_age_rule != 0; }
    bool MailLimitRuleOn() const { return mail_limit_rule != 0; }
    bool IsCarbonCopy() const { return carbon_copy != 0; }
    bool IsDeleted() const { return tag.bytes[0] == '#'; }
    bool IsAutoSave() const { return tag.Get().starts_with(kAutoSavePrefix); }

    // Decodes 562 bytes; false when fewer are given.
    bool Read(std::span<const std::uint8_t> bytes);
    // Encodes into 562 bytes; false when the buffer is shorter.
    bool Write(std::span<std::uint8_t> bytes) const;
};

// An "%08d" base name: exactly eight decimal digits.
bool IsEightDigitBaseName(std::string_view name);

}  // namespace core
