#pragma once
// Filling a NodeInfo from what an index entry points to: the system's line in its list file, or its record in
// the private-node file. The caller holds the nodelist index lock and passes the directory of that compile.

#include <cstdint>
#include <string_view>

#include "core/address/node_info.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_index_files.h"

namespace mailproc {

// The fields of a nodelist line: names, location and phone by their positions, the rest as the flags text.
void FillFromNodelistLine(std::string_view line, core::NodeInfo& out);

// ReadNodeInfoFromList: 1, or 0 when the file or the line cannot be read (out keeps what was filled). The
// address comes from the index entry; a private node's record brings its own.
int ReadNodeInfoFromList(const NodelistDirectory& directory, const NodeAddress& address, std::int32_t offset,
                         std::uint16_t list, core::NodeInfo& out);

// FillNodeInfo: as ReadNodeInfoFromList for the entry of the name index; list 254 (an address-book entry) gives
// the entry's name as sysop, "AdressBook" as phone and "[Not available]" as rest.
int FillNodeInfo(const NodelistDirectory& directory, const NodeNameEntry& entry, core::NodeInfo& out);

}  // namespace mailproc
