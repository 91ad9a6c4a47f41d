#pragma once
// An independent writer of type-2 packets for the tests: every byte placed by its literal offset, sharing no
// code with the readers and writers under test.

#include <cstdint>
#include <string>
#include <vector>

namespace rawpkt {

struct Header
{
    std::uint16_t orig_zone = 2, orig_net = 999, orig_node = 1, orig_point = 1;
    std::uint16_t dest_zone = 2, dest_net = 999, dest_node = 1, dest_point = 0;
    std::uint16_t version = 2;
    std::uint16_t baud = 0;
    std::uint16_t capability = 0x0001, capability_copy = 0x0100;
    std::uint16_t zone_copy_orig = 2, zone_copy_dest = 2;
    std::uint16_t aux_net = 0;
    std::string password;
};

struct Message
{
    std::uint16_t type = 2;
    std::uint16_t orig_node = 1, dest_node = 1, orig_net = 999, dest_net = 999;
    std::uint16_t attribute = 0, cost = 0;
    std::string date = "27 Dec 26  10:00:00";  // written as given, then NUL, padded to 20 bytes
    bool raw_date = false;                     // the date bytes exactly as given (no padding)
    std::string to = "All", from = "Tester", subject = "Subject";
    std::string text;  // written as given, then NUL
};

std::vector<std::uint8_t> HeaderBytes(const Header& h);
std::vector<std::uint8_t> MessageBytes(const Message& m);
// Header, the messages and the two-byte terminator.
std::vector<std::uint8_t> Packet(const Header& h, const std::vector<Message>& messages, bool terminator = true);

}  // namespace rawpkt
