#include "tests/peers/support/ifcico_node.h"

#include <filesystem>

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace peertest {

namespace {

const char* const kNodelist = ";A Test nodelist for peers\n"
                              "Zone,2,Test_Zone,Somewhere,Sysop,00-0-000000,33600,CM,XA\n"
                              "Host,999,Test_Net,Somewhere,Sysop,00-0-000000,33600,CM,XA\n"
                              ",1,Node_A,Somewhere,Alice,00-0-000001,33600,CM,XA,V34\n"
                              ",2,Node_B,Somewhere,Bob,00-0-000002,33600,CM,XA,V34\n";

}  // namespace

bool WriteIfcicoNode(const std::string& folder, const std::string& name, const std::string& address,
                     const std::string& extra, std::string& error)
{
    const std::string d = folder + "/" + name;
    for (const char* sub : {"inb", "outb", "nl", "log", "pub"})
        std::filesystem::create_directories(d + "/" + sub);
    testsupport::WriteFileText(d + "/nl/nodelist.001", kNodelist);
    std::string config;
    const auto line = [&](const std::string& key, const std::string& value) { config += key + "\t" + value + "\n"; };
    line("logfile", d + "/log/iflog");
    line("debugfile", d + "/log/ifdebug");
    line("verbose", "0");
    line("address", address + "@fidonet");
    for (const char* key : {"inbound", "listinbound", "protinbound"})
        line(key, d + "/inb");
    line("outbound", d + "/outb");
    line("public", d + "/pub");
    line("nodelist", d + "/nl/nodelist");
    line("sequencer", d + "/seq");
    line("database", d + "/ifdbm");
    line("ModemPort", "tty" + name + "_FAKE:L115200");
    line("ModemReset", "ATZ\\r");
    line("ModemDial", "ATDT\\T\\r");
    line("ModemOK", "OK");
    line("ModemConnect", "CONNECT");
    line("ModemError", "BUSY");
    line("ModemError", "NO\\sCARRIER");
    line("ModemError", "ERROR");
    line("TimeoutReset", "3");
    line("TimeoutConnect", "30");
    line("DialDelay", "0");
    line("options", "(time Any0000-2359) NoHold");
    line("Name", "Test " + name);
    line("Location", "Nowhere");
    line("SysOp", "Sysop " + name);
    line("Phone", "00-0-00000" + name);
    line("Speed", "33600");
    line("Flags", "XA,V34,CM");
    testsupport::WriteFileText(d + "/config", config + extra);
    const auto r = testsupport::RunPeer({kIfindex, "-I", d + "/config"});
    error = r.output;
    return r.exit_code == 0;
}

bool HasRemoteLine(const std::string& log, const std::string& key, const std::string& value)
{
    const std::string tail = key + ": " + value;
    for (std::size_t at = log.find(tail); at != std::string::npos; at = log.find(tail, at + 1)) {
        std::size_t i = at;
        while (i > 0 && log[i - 1] == ' ')
            --i;
        if (i < at && i >= 6 && log.compare(i - 6, 6, "remote") == 0)
            return true;
    }
    return false;
}

}  // namespace peertest
