#pragma once
// The seven work folders of section Common. LoadBasePaths fills them at start-up and after the folder setup;
// any thread reads them through the accessors (each returns a copy taken under a lock).

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// A folder value holds at most this many characters; longer values are cut.
constexpr std::size_t kMaxFolderLength = 259;

struct BasePaths
{
    std::string base;      // BasePath: lists, logs and the catalog
    std::string msg_base;  // MsgBasePath
    std::string outbound;  // OutboundPath
    std::string inbound;   // InboundPath
    std::string multimed;  // MultimedPath
    std::string nodelist;  // NodelistPath
    std::string util;      // UtilPath
};

// Reads the seven keys; BasePath defaults to the data directory, the others to "MsgBase", "Outbound",
// "Inbound", "Multimed", "Nodelist" and "Util" under it.
void LoadBasePaths(std::string_view data_directory);

BasePaths CurrentBasePaths();
std::string BasePath();
std::string MsgBasePath();
std::string OutboundPath();
std::string InboundPath();
std::string MultimedPath();
std::string NodelistPath();
std::string UtilPath();

}  // namespace core
