#pragma once
// crashmail as a test partner: a station of its own in a folder (inbound, outbound, *.msg areas for NETMAIL and
// BAD, a ZIP packer), configured with the test's node, area and route lines, and a reader of the *.msg files it
// writes (fields at their offsets; crashmail leaves stack bytes behind the names' NULs, so fields are compared,
// never whole headers).

#include <cstdint>
#include <string>
#include <vector>

namespace cmpeer {

struct Station
{
    std::string dir;
    std::string prefs;
    std::string Path(const std::string& name) const { return dir + "/" + name; }
};

// Folders log, inb, outb, tmp, pktdir, msg/netmail and msg/bad under dir, and the prefs file with the AKA, then
// the lines as given (NODE, AREA, EXPORT, ROUTE ...). Log level 6 says most about what it did.
Station MakeStation(const std::string& dir, const std::string& aka, const std::vector<std::string>& lines,
                    int log_level = 6);

struct MsgFile
{
    std::string from, to, subject, date, text;
    std::uint16_t attribute = 0;
};

// A stored message: from[36], to[36], subject[72], date[20] at 144, attribute at 186, the text from 190.
MsgFile ReadMsg(const std::string& path);
// The *.msg files of an area folder in name order, without "1.msg", which holds the highwater mark.
std::vector<std::string> MsgFiles(const std::string& folder);

}  // namespace cmpeer
