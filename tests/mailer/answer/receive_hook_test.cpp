#include "mailer/answer/receive_hook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
namespace zl = platform::zmodemlib;

constexpr ps::Port kOurs = 20;
constexpr ps::Port kTheirs = 21;

class ReceiveHook : public mailertest::TransferStation
{
protected:
    mailer::ReceiveHookOptions Options()
    {
        mailer::ReceiveHookOptions o;
        o.inbound = Inbound();
        o.temp = Temp();
        o.crash_file = m_dir / "vesk.zcr";
        o.now_ms = [] { return std::int64_t{0}; };
        return o;
    }

    // One call: the other end sends the file, giving up once it has sent the bytes given (0: never); the status
    // of our receive.
    int Call(const std::string& file, std::int64_t give_up_at)
    {
        mailer::InstallZModemLibrary();
        ps::LinePair pair;
        ps::ComAttachLine(kOurs, pair.TakeEnd(0));
        ps::ComAttachLine(kTheirs, pair.TakeEnd(1));
        std::thread other([&] {
            const zl::ProgressHook sender = [give_up_at](ps::Port, int event, std::int64_t position,
                                                         zl::ZModemFileInfo&) {
                return event == zl::kEventProgress && give_up_at > 0 && position >= give_up_at ? zl::kHookAbort
                                                                                               : zl::kHookGoOn;
            };
            (void)zl::ZModemSend(kTheirs, {file}, sender, false);
            ps::ComClosePort(kTheirs);
        });
        std::string dir = Temp();
        const int status = zl::ZModemReceive(kOurs, dir, mailer::MakeZmodemReceiveHook(Options()), 0);
        ps::ComClosePort(kOurs);
        other.join();
        return status;
    }
};

TEST_F(ReceiveHook, OfferedNamesStayInsideTheInbound)
{
    const zl::ProgressHook hook = mailer::MakeZmodemReceiveHook(Options());
    struct Case
    {
        const char* offered;
        int answer;
        const char* name;
    };
    const Case cases[] = {
        {"../../x", zl::kHookGoOn, "x"},
        {"/etc/x", zl::kHookGoOn, "x"},
        {"a\\b", zl::kHookGoOn, "b"},
        {"C:\\DOS\\*.?", zl::kHookGoOn, "#.!"},
        {"bad\x01name\x7f", zl::kHookGoOn, "bad_name_"},
        {"..", zl::kHookSkip, ".."},
        {"dir/", zl::kHookSkip, "dir/"},
        {"", zl::kHookSkip, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        zl::ZModemFileInfo file;
        file.name = c.offered;
        file.size = 10;
        EXPECT_EQ(hook(kOurs, zl::kEventReceiveOffer, 0, file), c.answer);
        EXPECT_EQ(file.name, c.name);
    }
    // Nothing was made outside the inbound.
    EXPECT_FALSE(fs::exists(m_dir / "x"));
}

TEST_F(ReceiveHook, ACutLineLeavesThePartInTempAndTheNextCallResumesIt)
{
    const std::string file = MakeFile(m_dir / "theirs/BIG.ZIP", 100000, 7);

    EXPECT_LT(Call(file, 30000), 0);
    ASSERT_TRUE(fs::exists(Temp() + "/BIG.ZIP"));
    const auto part = fs::file_size(Temp() + "/BIG.ZIP");
    EXPECT_GT(part, 0u);
    EXPECT_LT(part, 100000u);
    EXPECT_FALSE(fs::exists(Inbound() + "/BIG.ZIP"));  // a part never reaches the inbound

    // The crash-recovery record names the offered file.
    const std::vector<std::uint8_t> record = testsupport::ReadFileBytes(m_dir / "vesk.zcr");
    ASSERT_EQ(record.size(), mailer::kCrashRecordSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data())), "BIG.ZIP");
    EXPECT_EQ(record[130] | record[131] << 8 | record[132] << 16 | record[133] << 24, 100000);

    EXPECT_EQ(Call(file, 0), 1);
    EXPECT_TRUE(m_receiver.HasLine("ZModem Crash Recovery"));
    EXPECT_TRUE(m_receiver.HasLine("Resuming from Byte " + std::to_string(part)));
    EXPECT_EQ(testsupport::ReadFileBytes(Inbound() + "/BIG.ZIP"), testsupport::ReadFileBytes(file));
    EXPECT_FALSE(fs::exists(Temp() + "/BIG.ZIP"));
}

TEST_F(ReceiveHook, AFileTheInboundHoldsIsSkippedAndAnotherOneOfThatNameKept)
{
    const std::string file = MakeFile(m_dir / "theirs/SAME.PKT", 5000, 1);
    EXPECT_EQ(Call(file, 0), 1);
    EXPECT_EQ(Call(file, 0), 0);  // the same date and size: skipped
    EXPECT_TRUE(m_receiver.HasLine("File exists, skipping !"));

    // Another file of that name: the one in the inbound moves aside, the new one takes the name.
    const std::string other = MakeFile(m_dir / "other/SAME.PKT", 3000, 2);
    fs::last_write_time(other, fs::last_write_time(file) - std::chrono::hours(48));
    EXPECT_EQ(Call(other, 0), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(Inbound() + "/SAME.PKT"), testsupport::ReadFileBytes(other));
    EXPECT_EQ(testsupport::ReadFileBytes(Inbound() + "/00000000.PKT"), testsupport::ReadFileBytes(file));
}

}  // namespace
