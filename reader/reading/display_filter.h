#pragma once
// The reader's display filter: one 296-byte record, byte for byte the file "mfilter.cfg", and the test that
// decides whether the mail list shows a mail. Integers are int32 little-endian; texts are zero-terminated in
// 40-byte fields of at most 38 characters.
//     0 inverse               4 no filter             8 sender contains      12 subject contains
//    16 recipient contains   20 no replies           24 not older than      28 outgoing mails
//    32 unread mails         36 new since last call  40 recipient text      80 subject text
//   120 sender text         160 days (decimal text) 200 marked only        204 frozen only
//   208 header contains     212 header text         252 show last N        256 N (decimal text)

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "core/msgbase/le_bytes.h"

namespace core {
struct MailHeader;
}

namespace reader {

inline constexpr const char* kDisplayFilterFile = "mfilter.cfg";

struct DisplayFilter
{
    static constexpr std::size_t kSize = 296;
    static constexpr std::size_t kTextField = 40;

    std::int32_t inverse = 0;
    std::int32_t no_filter = 1;
    std::int32_t sender_contains = 0;
    std::int32_t subject_contains = 0;
    std::int32_t recipient_contains = 0;
    std::int32_t no_replies = 0;
    std::int32_t not_older_than = 0;
    std::int32_t outgoing = 0;
    std::int32_t unread = 0;
    std::int32_t since_last_call = 0;
    core::FixedText<kTextField> recipient_text;
    core::FixedText<kTextField> subject_text;
    core::FixedText<kTextField> sender_text;
    core::FixedText<kTextField> days_text;
    std::int32_t marked_only = 0;
    std::int32_t frozen_only = 0;
    std::int32_t header_contains = 0;
    core::FixedText<kTextField> header_text;
    std::int32_t show_last = 0;
    core::FixedText<kTextField> count_text;

    // A record with every field zero but *no filter*.
    static DisplayFilter Off();
    // True while a rule other than *no filter* is chosen.
    bool Active() const;
    // N of "show last N", or 0 for all mails (the option off, or N not above 0).
    int LastMailsLimit() const;

    bool Read(std::span<const std::uint8_t> bytes);  // false when fewer than 296 bytes are given
    bool Write(std::span<std::uint8_t> bytes) const;
};

// The start-up filter: *no filter*, or the content of "mfilter.cfg" in the data directory when that file is
// exactly 296 bytes long; a file of any other length is deleted.
DisplayFilter LoadStartupDisplayFilter();

// What the test needs besides the record and the header.
struct FilterContext
{
    bool hide_deleted = true;  // `HideDeleted`
    std::time_t now = 0;
    std::int32_t last_call = 0;  // the last-call stamp of "lastcall.idx"
};

// 1: the mail list shows the mail; 0: it hides it.
int PassesDisplayFilter(const DisplayFilter& filter, const core::MailHeader& header, const FilterContext& context);

}  // namespace reader
