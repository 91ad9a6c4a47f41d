#include "core/address/node_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace core {
namespace {

TEST(NodeInfo, RecordLayout)
{
    NodeInfo info;
    info.sysop = "Ivan Petrov";
    info.system = "Point of Ivan";
    info.location = "Moscow";
    info.phone = "7-095-1234567";
    info.rest = "33600,CM,XA\n";
    info.zone = 2;
    info.net = 5020;
    info.node = 0xFFFF;
    info.point = 0x1234;
    const NodeInfoBytes b = EncodeNodeInfo(info);

    // Read back by offsets alone, independent of the decoder.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[0]), "Ivan Petrov");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[40]), "Point of Ivan");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[80]), "Moscow");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[120]), "7-095-1234567");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[160]), "33600,CM,XA\n");
    const std::uint8_t numbers[] = {2, 0, 0x9C, 0x13, 0xFF, 0xFF, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(&b[240], numbers, sizeof numbers), 0);

    const NodeInfo back = DecodeNodeInfo(b);
    EXPECT_EQ(back.sysop, info.sysop);
    EXPECT_EQ(back.rest, info.rest);
    EXPECT_EQ(back.net, 5020);
    EXPECT_EQ(back.node, 0xFFFF);
}

TEST(NodeInfo, TextsAreCutToTheirFields)
{
    NodeInfo info;
    info.sysop = std::string(60, 'S');
    info.rest = std::string(100, 'R');
    const NodeInfoBytes b = EncodeNodeInfo(info);
    EXPECT_EQ(b[38], 'S');
    EXPECT_EQ(b[39], 0);
    EXPECT_EQ(b[238], 'R');
    EXPECT_EQ(b[239], 0);
    const NodeInfo back = DecodeNodeInfo(b);
    EXPECT_EQ(back.sysop.size(), 39u);
    EXPECT_EQ(back.rest.size(), 79u);

    std::vector<std::uint8_t> full(kNodeInfoSize, 'x');  // no terminating zeros at all
    EXPECT_EQ(DecodeNodeInfo(full).sysop.size(), kNodeNameWidth);
}

}  // namespace
}  // namespace core
