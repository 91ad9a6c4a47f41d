#include "tests/mailproc/support/raw_packet.h"

namespace rawpkt {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Add(std::vector<std::uint8_t>& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}

}  // namespace

std::vector<std::uint8_t> HeaderBytes(const Header& h)
{
    std::vector<std::uint8_t> b(58, 0);
    Put16(b, 0, h.orig_node);
    Put16(b, 2, h.dest_node);
    Put16(b, 4, 2026);
    Put16(b, 6, 11);
    Put16(b, 8, 27);
    Put16(b, 16, h.baud);
    Put16(b, 18, h.version);
    Put16(b, 20, h.orig_net);
    Put16(b, 22, h.dest_net);
    for (std::size_t i = 0; i < h.password.size() && i < 8; ++i)
        b[26 + i] = static_cast<std::uint8_t>(h.password[i]);
    Put16(b, 34, h.zone_copy_orig);
    Put16(b, 36, h.zone_copy_dest);
    Put16(b, 38, h.aux_net);
    Put16(b, 40, h.capability_copy);
    Put16(b, 44, h.capability);
    Put16(b, 46, h.orig_zone);
    Put16(b, 48, h.dest_zone);
    Put16(b, 50, h.orig_point);
    Put16(b, 52, h.dest_point);
    return b;
}

std::vector<std::uint8_t> MessageBytes(const Message& m)
{
    std::vector<std::uint8_t> b(14, 0);
    Put16(b, 0, m.type);
    Put16(b, 2, m.orig_node);
    Put16(b, 4, m.dest_node);
    Put16(b, 6, m.orig_net);
    Put16(b, 8, m.dest_net);
    Put16(b, 10, m.attribute);
    Put16(b, 12, m.cost);
    if (m.raw_date) {
        Add(b, m.date);
    } else {
        std::string date = m.date;
        date.resize(20, '\0');
        Add(b, date);
    }
    for (const std::string* s : {&m.to, &m.from, &m.subject, &m.text}) {
        Add(b, *s);
        b.push_back(0);
    }
    return b;
}

std::vector<std::uint8_t> Packet(const Header& h, const std::vector<Message>& messages, bool terminator)
{
    std::vector<std::uint8_t> b = HeaderBytes(h);
    for (const auto& m : messages) {
        const auto mb = MessageBytes(m);
        b.insert(b.end(), mb.begin(), mb.end());
    }
    if (terminator) {
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

}  // namespace rawpkt
