#pragma once
// A crosspost copy of a mail: the stored text stripped of its kludge lines and of its tear line and what
// follows, framed by the chosen style's header and footer, under new kludges, a new tear line and origin, and a
// fresh header that keeps only the subject of the original. Plain functions of values; the dialog stores them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace reader {

enum class CrosspostStyle : int { Unmodified = 0, Summary = 1, CrosspostedIn = 2 };

// The stored (OEM) text without its lines that begin with 0x01 and ending before the first line that begins with
// "---" followed by a CR, a blank or the end of the text.
std::string StripForCrosspost(std::string_view text);

struct CrosspostSource
{
    core::MailHeader header;  // the shown mail
    std::string text;         // its stored text (OEM)
    std::string area_tag;     // the area it is shown in, and that area's description and own address (ANSI)
    std::string area_description;
    std::string area_address;
};

// What every copy of one crosspost shares (ANSI unless marked OEM).
struct CrosspostFrame
{
    CrosspostStyle style = CrosspostStyle::Summary;
    std::string user_name;                 // the user's name, first name first
    std::vector<std::string> target_tags;  // every chosen area, in list order
    std::string extra_kludges;             // OEM, each line 0x01 ... CR
    std::string pid;                       // the version text
    std::string tearline;                  // OEM
    std::string origin;                    // OEM
};

// The text and the header of the copy for one area. own_address: the address toward the area's boss.
void BuildCrosspostMail(const CrosspostSource& source, const CrosspostFrame& frame, std::string_view own_address,
                        std::uint32_t serial, std::int64_t now, core::MailHeader& header, std::string& text);

}  // namespace reader
