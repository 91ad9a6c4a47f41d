#pragma once
// Address masks and routing rules of the boss lines. A mask is compared with an address text "%d:%d/%d.%d"
// character by character: '?' matches any one character, '*' the whole rest, any other character itself; a mask
// without '.' gets ".*" added, and reaching the end of the address text is a match ("*" matches every address).
// A routing rule (boss field 19) is the route masks, a comma and the except masks, each a blank-separated list.

#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

int MatchAddressMask(std::string_view address, std::string_view mask);
// 1 when any of the blank-separated masks matches.
int MatchAddressList(std::string_view address, std::string_view masks);

struct RouteRule
{
    std::string route;   // the masks before the comma
    std::string except;  // the masks after it
};
RouteRule SplitRouteRule(std::string_view rule);
// The first blank-separated word of the masks ("" when there is none).
std::string FirstMask(std::string_view masks);

// 1 when no except mask and at least one route mask matches.
int MatchRouteRule(std::string_view address, std::string_view rule);

// The own address (boss field 4) of the first boss line whose rule matches the address: 1 when found. Only
// addresses that hold ':' are tried. The editor takes its sender address from here.
int FindRouteBoss(std::string_view address, std::string& own_address);

}  // namespace mailproc
