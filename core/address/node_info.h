#pragma once
// NodeInfo: what a nodelist look-up hands its caller about one system, and the marks an address-book entry
// carries in it. On disk (the private-node file) it is a 248-byte record of zero-terminated OEM texts and
// 16-bit numbers:
//   0 sysop[40]  40 system[40]  80 location[40]  120 phone[40]  160 rest[80]
//   240 zone  242 net  244 node  246 point (uint16, little-endian)

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace core {

constexpr std::size_t kNodeInfoSize = 248;
constexpr std::size_t kNodeNameWidth = 40;  // sysop, system, location, phone
constexpr std::size_t kNodeRestWidth = 80;

struct NodeInfo
{
    std::string sysop;
    std::string system;
    std::string location;
    std::string phone;  // as listed, before dial translation
    std::string rest;   // speed and flags of the nodelist line; may end in an LF
    std::uint16_t zone = 0;
    std::uint16_t net = 0;
    std::uint16_t node = 0;
    std::uint16_t point = 0;
};

// What an address-book entry has in place of a phone, and its mark in the rest field in the UI languages
// (OEM text).
extern const char kAddressBookPhone[];      // "AdressBook"
extern const char kAddressBookRest[];       // "[Not available]"
std::string AddressBookMark(bool russian);  // "AdressBook", or "Адресная книга" in the Russian UI

using NodeInfoBytes = std::array<std::uint8_t, kNodeInfoSize>;

// Texts are cut so that their terminating zero fits the field.
NodeInfoBytes EncodeNodeInfo(const NodeInfo& info);
// A shorter input reads as if zero-filled; a text without its zero ends at its field.
NodeInfo DecodeNodeInfo(std::span<const std::uint8_t> bytes);

}  // namespace core
