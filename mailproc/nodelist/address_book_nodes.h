#pragma once
// The address book ("Adrbook.cfg": name, address, comment, nickname in TAB fields) as a stand-in nodelist:
// its entries answer the look-ups like nodelist systems, with the address-book mark in place of a phone.

#include "core/address/node_info.h"

#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

// The record of an address-book line: sysop = field 0 (at most 39 characters), the address of field 1,
// phone core::kAddressBookPhone, rest core::kAddressBookRest, no system name or location.
core::NodeInfo AddressBookNode(std::string_view line);

// The first line whose address (field 1) equals all four numbers; the rest field carries the mark.
bool FindAddressBookNode(const std::vector<std::string>& lines, int zone, int net, int node, int point, bool russian,
                         core::NodeInfo& out);

// Lines whose field 0 begins with the prefix, contains the text, or contains every blank-separated word of
// the query (all without regard to case), appended to results until they hold limit records.
void AddressBookByPrefix(const std::vector<std::string>& lines, std::string_view prefix, std::size_t limit,
                         std::vector<core::NodeInfo>& results);
void AddressBookBySubstring(const std::vector<std::string>& lines, std::string_view text, std::size_t limit,
                            std::vector<core::NodeInfo>& results);
void AddressBookByWords(const std::vector<std::string>& lines, std::string_view query, std::size_t limit,
                        std::vector<core::NodeInfo>& results);

// Sorts records by their text without regard to case, which orders them by sysop name.
void SortNodeRecords(std::vector<core::NodeInfo>& results);

}  // namespace mailproc
