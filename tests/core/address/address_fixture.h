#pragma once
// A station for the address tests: a profile in a fresh folder, its work folders, boss lines, an address
// book written as the address-book dialog writes it, and the nodelist's look-up installed over a compiled
// nodelist of one far-away system, so that the address book stands in for every other.

#include "core/address/node_lookup_service.h"
#include "core/config/config_list.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/nodelist/nodelist_compiler.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_lookup_service.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace core::testing_station {

// A boss line of 24 TAB fields with the fields the tests read.
inline std::string BossLine(const std::string& address, const std::string& phone, const std::string& name,
                            const std::string& not_queued = "0")
{
    std::vector<std::string> f(24);
    f[0] = "Uplink system";
    f[1] = address;
    f[2] = phone;
    f[3] = name;
    f[4] = "2:5020/1.42";
    f[5] = "secret";
    f[16] = "ticpass";
    f[21] = not_queued;
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? "\t" : "") + f[i];
    return line;
}

class Station : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProfileFileName(m_dir / "vesk.ini");
        LoadBasePaths(m_dir.Str());
        std::filesystem::create_directories(OutboundPath());
        SetBosses({});
        SetAddressBook({});
        CompileNodelist({",9,Far_Away,Elsewhere,Zed_Far,1-1,300"});
        SetNodeLookupService(&mailproc::NodelistLookupService());
    }

    void TearDown() override
    {
        SetNodeLookupService(nullptr);
        mailproc::InstallNodelistDirectory(nullptr);
        SetBosses({});
    }

    // A nodelist of zone 9 with these lines, compiled.
    void CompileNodelist(const std::vector<std::string>& lines)
    {
        std::filesystem::create_directories(NodelistPath());
        std::string text = ";A nodelist of the address tests\r\n";
        for (const auto& l : lines)
            text += l + "\r\n";
        testsupport::WriteFileText(NodelistPath() + "/NODELIST.001", text);
        CConfigList config;
        config.AddTail("Far\tNODELIST\t\t9\t0");
        ASSERT_EQ(config.SaveList(m_dir / "nodelist.cfg", 0), 1);
        mailproc::InstallNodelistDirectory(nullptr);
        mailproc::CompileNodelists({[] {}});
    }

    static void SetBosses(const std::vector<std::string>& lines)
    {
        CConfigList list;
        for (const auto& l : lines)
            list.AddTail(l);
        SetBossList(list);
    }

    void SetAddressBook(const std::vector<std::string>& lines)
    {
        CConfigList book;
        for (const auto& l : lines)
            book.AddTail(l);
        ASSERT_EQ(book.SaveList(m_dir / "Adrbook.cfg", 0), 1);
    }

    testsupport::TempDir m_dir;
};

}  // namespace core::testing_station
