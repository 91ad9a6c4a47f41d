#pragma once
// Turning what a user types into an address field (an address or part of one, a boss name, a sysop name, a
// telephone number after '#') into an address and a short description, and the node information block shown
// for an address.

#include "core/address/node_info.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Error codes of ResolveAddress (2 is not used).
enum ResolveAddressError : int {
    kResolveOk = 0,
    kResolveBadPhone = 1,  // '#' followed by characters a telephone number does not have
    kResolveNoBoss = 3,    // a partial address but no boss line to complete it from
    kResolveNoNameMatch = 4,
    kResolveEmptyInput = 5,
    kResolveSeveralMatches = 6,  // several systems and no choice allowed
    kResolveChoiceCancelled = 7,
    kResolveNotInNodelist = 8,  // a description was asked for an address the nodelist does not know
};

// The picker that lets the user choose among several found systems: the index chosen, or -1 for Cancel.
using NodeChooser = std::function<int(const std::vector<NodeInfo>&)>;
// The node picker registers itself here; without one, several matches cannot be offered for choice.
void SetNodeChooser(NodeChooser chooser);

// 1 with the address (and, when boss_info or node_info is set, a description) on success; 0 with *error set
// to a ResolveAddressError otherwise (a name-only search without a hit leaves it 0).
int ResolveAddress(std::string_view input, std::string& address, std::string& info, bool allow_choice, bool boss_info,
                   bool node_info, int* error, bool offer_ext_search, bool name_only);

// 1 when the text reads as more than two address numbers; else shows "<%s> is not a correct FIDO address."
// and returns 0.
int CheckAddressText(std::string_view text);

// The address of the "\x01REPLY: " kludge within the first 1000 bytes of a mail text, up to the first blank,
// '@' or CR; empty when there is none.
std::string ReplyKludgeAddress(std::string_view mail_text);

// The node information block of a found system: sysop, then phone, location, flags and work time (or the
// address-book note), in the UI language.
std::string NodeInfoText(const NodeInfo& info);
// The node information block for an address ("Address info is absent" when it is not found); an empty address is taken
// from the REPLY kludge of the mail text given (the mail shown in the reader).
void GetAddressInfoText(std::string_view address, std::string& out, std::string_view current_mail_text = {});

}  // namespace core
