#include "platform/zmodemlib/zmodem_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/library_owner.h"

namespace {

namespace pz = platform::zmodemlib;

TEST(ZModemLibrary, WithoutTheEngineEveryTransferFailsAndSaysSoOnce)
{
    std::vector<std::string> log;
    platform::serial::SetLibraryLog([&](std::string_view text) { log.emplace_back(text); });
    std::string directory = "/tmp/inbound";
    EXPECT_EQ(pz::ZModemSend(0, {"+/tmp/a b.pkt"}, nullptr, false), pz::kZModemBadLineStatus);
    EXPECT_EQ(pz::ZModemReceive(0, directory, nullptr, 0), pz::kZModemBadLineStatus);
    pz::ZModemSetMode(0);
    EXPECT_EQ(log, std::vector<std::string>{"ZModem transfers: no transfer engine is installed"});
    platform::serial::SetLibraryLog(nullptr);
}

TEST(ZModemLibrary, TransfersGoToTheEngine)
{
    struct Engine final : pz::ZModemEngine
    {
        std::vector<std::string> sent;
        int mode = -1;
        int Send(platform::serial::Port, const std::vector<std::string>& entries, const pz::ProgressHook&,
                 bool small_blocks) override
        {
            sent = entries;
            return small_blocks ? 1 : 8;
        }
        int Receive(platform::serial::Port, std::string& dir, const pz::ProgressHook&, int) override
        {
            dir = "2 files";
            return 0;
        }
        void SetMode(int m) override { mode = m; }
    } engine;
    pz::SetZModemEngine(&engine);
    EXPECT_EQ(pz::ZModemSend(2, {"/tmp/with blank.zip"}, nullptr, false), 8);
    EXPECT_EQ(engine.sent, std::vector<std::string>{"/tmp/with blank.zip"});
    std::string dir = "/in";
    EXPECT_EQ(pz::ZModemReceive(2, dir, nullptr, 0), 0);
    EXPECT_EQ(dir, "2 files");
    pz::ZModemSetMode(0);
    EXPECT_EQ(engine.mode, 0);
    pz::SetZModemEngine(nullptr);
}

}  // namespace
