#pragma once
// An ifcico node for the peer tests: its folders (inb, outb, nl, log, pub), a config from the tested layout, the
// shared test nodelist and its index. A = 2:999/1, B = 2:999/2.

#include <string>

namespace peertest {

inline constexpr const char* kIfcico = "/usr/lib/ifmail/ifcico";
inline constexpr const char* kIfindex = "/usr/lib/ifmail/ifindex";

// The node under folder/name; extra config lines (a password, options) go at the end. False, with the
// indexer's output in error, when the index cannot be built.
bool WriteIfcicoNode(const std::string& folder, const std::string& name, const std::string& address,
                     const std::string& extra, std::string& error);

// ifcico's log lines about the other side: "remote", blanks to align the key, "key: value".
bool HasRemoteLine(const std::string& log, const std::string& key, const std::string& value);

}  // namespace peertest
