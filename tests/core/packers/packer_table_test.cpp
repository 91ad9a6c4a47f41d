#include "core/packers/packer_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace core {
namespace {

using Bytes = std::array<std::uint8_t, kSignatureBytes>;
constexpr std::uint8_t kAny = 255;

TEST(PackerTable, EmptySectionGivesTheBuiltinRows)
{
    PackerRows rows;
    rows[15].name = "STALE";
    LoadPackerTable(rows, {}, false);
    const char* names[] = {"PKZIP", "RAR", "ARJ", "LHARC", "LIM", "ARC-I", "ARC-II", "ARC-III", "PKPAK", "SQEEZE"};
    for (int i = 0; i < kBuiltinPackers; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].name, names[i]);
        EXPECT_NE(rows[static_cast<std::size_t>(i)].packCommand.find("%f"), std::string::npos) << names[i];
        EXPECT_NE(rows[static_cast<std::size_t>(i)].packCommand.find("%p"), std::string::npos) << names[i];
        EXPECT_NE(rows[static_cast<std::size_t>(i)].unpackCommand.find("%f"), std::string::npos) << names[i];
        EXPECT_NE(rows[static_cast<std::size_t>(i)].unpackCommand.find("%p"), std::string::npos) << names[i];
    }
    for (std::size_t i = kBuiltinPackers; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].name.empty()) << i;

    EXPECT_EQ(rows[0].signature, (Bytes{0x50, 0x4B, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny}));
    EXPECT_EQ(rows[1].signature, (Bytes{0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, kAny, kAny, kAny}));
    EXPECT_EQ(rows[2].signature, (Bytes{0x60, 0xEA, kAny, kAny, kAny, kAny, kAny, kAny, kAny, kAny}));
    EXPECT_EQ(rows[3].signature, (Bytes{kAny, kAny, 0x2D, 0x6C, 0x68, kAny, kAny, kAny, kAny, kAny}));
    EXPECT_EQ(rows[4].signature, (Bytes{0x4C, 0x4D, 0x1A, 0x08, 0x00, 0x10, 0x10, 0x00, 0x80, kAny}));
    EXPECT_EQ(rows[7].signature, rows[8].signature);
    EXPECT_EQ(rows[9].signature, (Bytes{0x48, 0x4C, 0x53, 0x51, 0x5A, kAny, kAny, kAny, kAny, kAny}));
}

TEST(PackerTable, SectionValuesReplaceTheDefaults)
{
    PackerRows rows;
    LoadPackerTable(rows, {"ZIP;zip -m %f %p;unzip %f -d %p;50;4b", "CAB;gcab -c %f %p;gcab -x %f -C %p;4D;53;43;46"},
                    false);
    EXPECT_EQ(rows[0].name, "ZIP");
    EXPECT_EQ(rows[0].packCommand, "zip -m %f %p");
    EXPECT_EQ(rows[0].unpackCommand, "unzip %f -d %p");
    EXPECT_EQ(rows[0].signature[1], 0x4B);  // lower-case hexadecimal reads too
    EXPECT_EQ(rows[1].name, "CAB");
    EXPECT_EQ(rows[1].signature, (Bytes{0x4D, 0x53, 0x43, 0x46, kAny, kAny, kAny, kAny, kAny, kAny}));
    EXPECT_TRUE(rows[2].name.empty());

    LoadPackerTable(rows, {"ZIP;a %f %p;b %f %p;50"}, true);  // defaults asked: the section is ignored
    EXPECT_EQ(rows[0].name, "PKZIP");
}

// A row without a name ends the table for the tosser as it does in the dialog, so nothing the dialog does not
// show (and drops at its next save) is ever used.
TEST(PackerTable, TheFirstRowWithoutANameEndsTheTable)
{
    PackerRows rows;
    LoadPackerTable(rows,
                    {"ZIP;zip -m %f %p;unzip %f -d %p;50;4B", ";x %f %p;y %f %p", "RAR;rar m %f %p;unrar %f %p;52;61"},
                    false);
    ASSERT_TRUE(rows[1].name.empty());
    EXPECT_EQ(FindPackerRow(rows, "zip"), 0);
    EXPECT_EQ(FindPackerRow(rows, "RAR"), -1);
    const std::uint8_t rar[] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, 0xCF, 0x90, 0x73};
    EXPECT_EQ(MatchPackerSignature(rows, rar), -1);
    const std::uint8_t zip[] = {0x50, 0x4B, 0x03, 0x04};
    EXPECT_EQ(MatchPackerSignature(rows, zip), 0);
}

TEST(PackerTable, AtMostTwentyRows)
{
    std::vector<std::string> values;
    for (int i = 0; i < 25; ++i)
        values.push_back('P' + std::to_string(i) + ";p %f %p;u %f %p;" + std::to_string(i));
    PackerRows rows;
    LoadPackerTable(rows, values, false);
    EXPECT_EQ(rows[19].name, "P19");
    EXPECT_EQ(rows[19].signature[0], 0x19);
}

TEST(SetPackerEntry, FieldsAndWidths)
{
    PackerEntry e;
    std::string line = std::string(30, 'N') + "\t" + std::string(300, 'p') + "\t" + std::string(300, 'u');
    for (int i = 0; i < 22; ++i) {
        line += '\t';
        line += "0123456789ABCDEF"[i % 16];
        line += '1';
    }
    SetPackerEntry(e, line);  // 25 fields: only the first 13 count
    EXPECT_EQ(e.name, std::string(kMaxPackerName, 'N'));
    EXPECT_EQ(e.packCommand.size(), kMaxPackerCommand);
    EXPECT_EQ(e.unpackCommand.size(), kMaxPackerCommand);
    EXPECT_EQ(e.signature, (Bytes{0x01, 0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x71, 0x81, 0x91}));

    SetPackerEntry(e, "X\tp\tu\t\t1FF\tzz\t 7");
    EXPECT_EQ(e.signature, (Bytes{kAny, 0xFF, 0x00, 0x07, kAny, kAny, kAny, kAny, kAny, kAny}));

    SetPackerEntry(e, "ONLYNAME");
    EXPECT_EQ(e.name, "ONLYNAME");
    EXPECT_TRUE(e.packCommand.empty());
    EXPECT_EQ(e.signature[0], kAny);
}

TEST(PackerLine, RoundTripsEveryBuiltinRow)
{
    for (const char* line : DefaultPackerLines()) {
        PackerEntry e;
        SetPackerEntry(e, line);
        // name, two commands and ten byte fields: twelve TABs, the missing fields empty
        const std::string text = line;
        const auto tabs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
        EXPECT_EQ(PackerLine(e), text + std::string(12 - tabs, '\t')) << line;
    }
}

TEST(MatchPackerSignature, AnyByteAndShortFiles)
{
    PackerRows rows;
    LoadPackerTable(rows, {}, false);
    struct Case
    {
        std::vector<std::uint8_t> head;
        int want;
    };
    const Case cases[] = {
        {{0x50, 0x4B, 0x03, 0x04}, 0},
        {{0x60, 0xEA, 0x29, 0x00}, 2},  // 0xEA is a real byte, not "any"
        {{0x60, 0x00}, -1},
        {{0x00, 0x99, '-', 'l', 'h', '5', '-'}, 3},  // two bytes of anything before "-lh"
        {{0x4C, 0x4D, 0x1A, 0x08, 0x00, 0x10, 0x10, 0x00, 0x80}, 4},
        {{0x4C, 0x4D, 0x1A, 0x08, 0x00, 0x10, 0x10, 0x00, 0x00}, -1},  // 0x80 must match too
        {{0x1A, 0x0B}, 7},                                             // ARC-III comes before PKPAK
        {{0x1A, 0x02}, -1},
        {{0x50}, -1},  // too short for the signature
        {{}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.head));
        EXPECT_EQ(MatchPackerSignature(rows, c.head), c.want);
    }
    rows[0].name.clear();  // an unused row matches nothing
    const std::uint8_t zip[] = {0x50, 0x4B, 3, 4};
    EXPECT_EQ(MatchPackerSignature(rows, zip), -1);
}

}  // namespace
}  // namespace core

#include "core/msgbase/boss_lookup.h"

namespace core {
namespace {

TEST(PackerRows, ByNameAndByExactBossAddress)
{
    PackerRows rows;
    LoadPackerTable(rows, {}, false);
    EXPECT_EQ(FindPackerRow(rows, "arj"), 2);
    EXPECT_EQ(FindPackerRow(rows, "Arc-II"), 6);
    EXPECT_EQ(FindPackerRow(rows, "ZOO"), -1);
    EXPECT_EQ(FindPackerRow(rows, ""), -1);

    // Boss lines: field 1 the address, field 6 the packer.
    CConfigList bosses;
    bosses.AddTail("Hub\t2:5020/10\t\t\t\t\tARJ");
    bosses.AddTail("Uplink\t2:5020/1\t\t\t\t\tPKZIP");
    bosses.AddTail("Odd\t2:5030/1\t\t\t\t\tZOO");
    SetBossList(bosses);
    EXPECT_EQ(BossPackerRow(rows, "2:5020/1"), 0);  // not the boss 2:5020/10 listed before it
    EXPECT_EQ(BossPackerRow(rows, "2:5020/1.0"), 0);
    EXPECT_EQ(BossPackerRow(rows, "2:5020/10"), 2);
    EXPECT_EQ(BossPackerRow(rows, "2:5020/100"), -1);
    EXPECT_EQ(BossPackerRow(rows, "2:5030/1"), -1);  // a packer the table does not have
    EXPECT_EQ(BossPackerRow(rows, "nothing"), -1);
    SetBossList({});
}

}  // namespace
}  // namespace core
