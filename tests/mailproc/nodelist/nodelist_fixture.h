#pragma once
// A station for the nodelist tests: a profile in a fresh folder with its base, inbound and nodelist folders, the
// message catalog, boxes answered by the window layer, and the nodelist log lines recorded from the status
// channel. Beside it a writer of nodelists and readers of the index files, written from the byte layout alone and
// sharing no code with the compiler and the look-ups.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalog/catalog_format.h"
#include "core/logs/status_channel.h"
#include "tests/support/temp_dir.h"

namespace nltest {

// CRC-16 with polynomial 0x1021 from 0, bit by bit.
std::uint16_t BitwiseCrc16(std::string_view bytes);
// A nodelist of the body lines: the header line ";A Test Nodelist ... Day number DDD : CRC", CR LF line ends and a
// Ctrl-Z at the end.
std::string NodelistText(int day, const std::vector<std::string>& body, bool ctrl_z = true);
// The lines with CR LF ends.
std::string CrLf(const std::vector<std::string>& lines);

struct RawIndexEntry
{
    std::uint16_t zone, net, node, point;
    std::int32_t offset;
    std::uint16_t list;
};
struct RawNameEntry
{
    std::string name;
    std::uint16_t zone, net, node, point;
    std::int32_t offset;
    std::uint16_t list;
};
struct RawDirEntry
{
    std::string path;
    std::int32_t zone, type;
};
std::vector<RawIndexEntry> ReadAddressIndex(const std::string& path);
std::vector<RawNameEntry> ReadNameIndex(const std::string& path);
std::vector<RawDirEntry> ReadDirectory(const std::string& path);

class NodelistTest : public ::testing::Test, public core::StatusReceiver
{
protected:
    void SetUp() override;
    void TearDown() override;
    int OnStatusCommand(const std::string& text) override;

    std::string Nodelist() const { return m_dir / "Nodelist"; }
    std::string Inbound() const { return m_dir / "Inbound"; }
    std::string InNodelist(const std::string& name) const { return Nodelist() + "/" + name; }
    std::string InInbound(const std::string& name) const { return Inbound() + "/" + name; }

    // "nodelist.cfg", "addnodes.cfg" and "Adrbook.cfg" with these TAB lines.
    void WriteConfig(const std::vector<std::string>& lines);
    void WritePrivateNodes(const std::vector<std::string>& lines);
    void WriteAddressBook(const std::vector<std::string>& lines);
    void WriteProfile(const std::string& section, const std::string& key, const std::string& value);
    // Sets a file's last-write time, seconds from now.
    static void SetAge(const std::string& path, int seconds_ago);

    // The nodelist log lines so far, and whether one holds the text.
    std::vector<std::string> Log();
    bool Logged(std::string_view needle);
    void ClearLog();
    // Whether a box showed the catalog text of the key with the arguments; how many boxes were shown.
    template <class... Args> bool Shown(std::string_view key, const Args&... args)
    {
        const core::CatalogArg list[] = {core::CatalogArg(args)..., core::CatalogArg(0)};
        return ShownText(key, std::span<const core::CatalogArg>(list, sizeof...(Args)));
    }
    bool ShownText(std::string_view key, std::span<const core::CatalogArg> args);
    std::size_t BoxCount() const;

    testsupport::TempDir m_dir;

private:
    std::mutex m_lock;
    std::vector<std::string> m_log;
};

}  // namespace nltest
