#pragma once
// The EMSI_DAT data: built from this station's identity, parsed into the remote session data, and the traffic
// announcement that Hydra takes as the expected receive size. Data of our own is built in this order:
//
//   {EMSI}{addresses}{password}{link codes}{compatibility codes}{0110}{product}{version}{serial}
//   {IDENT}{[system][location][sysop][phone][9600][MO]}
//
// with '}' doubled in the text fields, ']' and '}' doubled in the IDENT items, then every byte above 0x7F and
// every '\' written as "\xx".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr std::size_t kMaxRemoteAkas = 100;
inline constexpr std::size_t kMaxAkaText = 99;  // an AKA list slot holds 100 characters with its end

struct EmsiDatFields
{
    std::string addresses;  // blank-separated, the main address first
    std::string password;
    std::string link_codes = "8N1,PUA";
    std::string compat_codes;  // e.g. "HYD,ZAP,ZMO,ARC,FNC"
    std::string product;
    std::string version;
    std::string serial = "Win32";
    std::string system_name;
    std::string location;
    std::string sysop;
    std::string phone;
};

std::string BuildEmsiDatData(const EmsiDatFields& fields);

struct RemoteAka
{
    int zone = 0;
    int net = 0;
    int node = 0;
    int point = 0;
};

// What is kept of the other side after its EMSI_DAT.
struct RemoteSessionData
{
    RemoteAka main_aka;
    std::vector<std::string> akas;  // at most kMaxRemoteAkas, each "%d:%d/%d.%d"
    std::string address_field;      // the whole field as it came
    std::string password;
    std::string link_codes;
    std::string compat_codes;
    std::string mailer;  // name, version and serial joined by blanks
    std::string system_name;
    std::string location;
    std::string sysop;
    std::string phone;
    std::uint64_t traffic = 0;  // what the {TRAF} field announces (`GetEmsiTraffic`), 0 without one

    // The code is one of the comma-separated compatibility codes (case ignored).
    bool HasCompatCode(std::string_view code) const;
    // The remote refuses the session: password "BAD_PASSWORD" or the link code "HAT".
    bool Refuses() const;
};

// `ParseEmsiDat`: fields by position (1 ignored, 2 addresses, 3 password, 4 link codes, 5 compatibility codes,
// 6 product code ignored, 7 to 9 the mailer), IDENT after a field "IDENT" (any case); what is missing stays
// empty.
RemoteSessionData ParseEmsiDat(std::string_view data);

// `GetEmsiTraffic`: after "{TRAF}": "{%X %X}{MOH#}{%X}": netmail + echomail + waiting-file bytes, 0 for the
// parts that are missing.
std::uint64_t GetEmsiTraffic(std::string_view data);

}  // namespace mailer
