#pragma once
// What one BBS session keeps while it runs: the user being served, the session flags, the current file area,
// the marked files and the language section of the texts. Sessions never overlap; the session thread owns it,
// except the two request flags, which the console window sets too.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace mailer {

// The port of the local session (the character '#'): no line at all, nothing is sent or read on a port.
constexpr int kBbsLocalPort = 35;

// The texts of a user record hold up to this many characters.
constexpr std::size_t kBbsMaxText = 299;

// `BbsSessionUser`: the user of the session, as `bbsuser.cfg` holds him (texts in the OEM code page).
struct BbsSessionUser
{
    std::string full_name;  // first name, a blank, last name
    std::string first_name;
    std::string last_name;
    std::string street;
    std::string town;
    std::string telephone;
    std::string modem;  // modem/fax
    int level = 0;
    std::string groups;  // one letter per group
    int lines_per_page = 0;
    bool ansi = false;
    std::uint32_t password_crc = 0;  // 0: no password
    std::string language;            // a section name of the language texts
    int seconds_left = 0;            // may go negative
    std::string date;                // of the record, MM/DD/YY
};

// Where the last key came from.
enum class BbsKeySource { None, Caller, Console };

// `BbsInputOptions`: set around one line input.
struct BbsInputOptions
{
    bool echo_star = false;    // passwords: '*' for each character
    bool capitalise = false;   // the first letter of each word upper-case
    bool digits_only = false;  // digits and "+", "-", "/", "\" only
    bool upper_case = false;   // every character upper-case
    bool no_repeat = false;    // a character the text already holds is refused
};

// The placeholder file area: the user may enter none.
inline constexpr const char* kBbsNoFileArea = "@\t[Not available]\t0\t*";

struct BbsSessionState
{
    BbsSessionUser user;
    std::atomic<bool> abort{false};         // every prompt and loop returns once it is set
    std::atomic<bool> chat_request{false};  // the sysop asked for a chat (Alt+C)
    bool time_warned = false;               // the two-minute warning was shown
    bool ansi = true;                       // colour codes are sent and ".ANS" files shown
    bool logged_in = false;
    std::string language;                    // the section of all texts
    std::string file_area = kBbsNoFileArea;  // the current `BbsFileArea` line
    std::vector<std::string> marked;         // names of the marked files
    int wrong_passwords = 0;                 // of this call
};

}  // namespace mailer
