#include "tests/mailproc/support/crashmail_station.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace cmpeer {

Station MakeStation(const std::string& dir, const std::string& aka, const std::vector<std::string>& lines,
                    int log_level)
{
    for (const char* sub : {"log", "inb", "outb", "tmp", "pktdir", "msg/netmail", "msg/bad"})
        std::filesystem::create_directories(dir + "/" + sub);
    std::string prefs = "SYSOP \"Boss Sysop\"\nLOGFILE \"" + dir + "/log/crashmail.log\"\nLOGLEVEL " +
                        std::to_string(log_level) + "\nDUPEFILE \"" + dir +
                        "/dupes\" 200\nDUPEMODE BAD\nDEFAULTZONE 2\nINBOUND \"" + dir + "/inb\"\nOUTBOUND \"" + dir +
                        "/outb\"\nTEMPDIR \"" + dir + "/tmp\"\nCREATEPKTDIR \"" + dir + "/pktdir\"\nPACKETDIR \"" +
                        dir + "/outb\"\nSTATSFILE \"" + dir +
                        "/stats\"\nPACKER \"ZIP\" \"/usr/bin/zip -j %a %f\" \"/usr/bin/unzip -j %a\" \"PK\"\nAKA " +
                        aka + "\nDOMAIN \"fidonet\"\nNETMAIL \"NETMAIL\" " + aka + " MSG \"" + dir +
                        "/msg/netmail\"\nAREA \"BAD\" " + aka + " MSG \"" + dir + "/msg/bad\"\n";
    for (const auto& line : lines)
        prefs += line + "\n";
    Station s{dir, dir + "/prefs"};
    testsupport::WriteFileText(s.prefs, prefs);
    return s;
}

MsgFile ReadMsg(const std::string& path)
{
    const auto b = testsupport::ReadFileBytes(path);
    MsgFile m;
    if (b.size() < 190)
        return m;
    auto text = [&](std::size_t at, std::size_t width) {
        const char* p = reinterpret_cast<const char*>(b.data() + at);
        return std::string(p, strnlen(p, width));
    };
    m.from = text(0, 36);
    m.to = text(36, 36);
    m.subject = text(72, 72);
    m.date = text(144, 20);
    m.attribute = static_cast<std::uint16_t>(b[186] | (b[187] << 8));
    m.text = std::string(b.begin() + 190, b.end());
    m.text = m.text.substr(0, m.text.find('\0'));
    return m;
}

std::vector<std::string> MsgFiles(const std::string& folder)
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder))
        return names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".msg" && e.path().filename() != "1.msg")
            names.push_back(e.path().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const auto number = [](const std::string& p) { return std::stol(std::filesystem::path(p).stem().string()); };
        return number(a) < number(b);
    });
    return names;
}

}  // namespace cmpeer
