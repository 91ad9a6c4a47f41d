#include "platform/serial/line_pair.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

namespace ps = platform::serial;

std::string ReadText(ps::Line& line, std::size_t size, int timeout_ms)
{
    std::string s(size, '\0');
    s.resize(line.Read(reinterpret_cast<std::uint8_t*>(s.data()), size, timeout_ms));
    return s;
}

void WriteText(ps::Line& line, std::string_view text)
{
    ASSERT_EQ(line.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), 100), text.size());
}

TEST(LinePair, SilencePassesAtOnceOnTheVirtualClock)
{
    ps::LinePair pair;
    auto end = pair.TakeEnd(0);
    pair.SetScript(1, nullptr);
    EXPECT_EQ(ReadText(*end, 10, 40000), "");
    EXPECT_EQ(end->Clock().NowMs(), 40000);
    end->Clock().SleepMs(1500);
    EXPECT_EQ(pair.NowMs(), 41500);
}

TEST(LinePair, TwoThreadsSeeTheTimesOfEachOther)
{
    ps::LinePair pair;
    auto a = pair.TakeEnd(0);
    auto b = pair.TakeEnd(1);
    std::thread answerer([&] {
        for (int i = 0; i < 3; ++i) {
            if (ReadText(*b, 4, 10000) != "ping")
                return;
            b->Clock().SleepMs(250);
            WriteText(*b, "pong");
        }
        b.reset();  // leaves the line: the caller's last read ends at once
    });
    std::vector<std::int64_t> times;
    for (int i = 0; i < 3; ++i) {
        WriteText(*a, "ping");
        EXPECT_EQ(ReadText(*a, 4, 10000), "pong");
        times.push_back(a->Clock().NowMs());
    }
    EXPECT_EQ(ReadText(*a, 4, 60000), "");
    answerer.join();
    EXPECT_EQ(times, (std::vector<std::int64_t>{250, 500, 750}));
    EXPECT_EQ(pair.NowMs(), 750);  // the read that found the line empty did not wait its minute
    EXPECT_FALSE(a->Carrier());
}

TEST(LinePair, ScriptAnswersAndScheduledBytesArriveOnTime)
{
    ps::LinePair pair;
    auto end = pair.TakeEnd(0);
    std::string heard;
    pair.SetScript(1, [&](ps::ScriptedPeer& peer, std::string_view arrived) {
        heard.append(arrived);
        if (heard.ends_with("\r"))
            peer.Send("ok\r", 300);
    });
    pair.SendAt(1, 2000, "RING\r");

    WriteText(*end, "AT\r");
    EXPECT_EQ(ReadText(*end, 16, 1000), "ok\r");
    EXPECT_EQ(pair.NowMs(), 300);
    EXPECT_EQ(ReadText(*end, 16, 5000), "RING\r");
    EXPECT_EQ(pair.NowMs(), 2000);

    const auto t = pair.Transcript();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].at_ms, 0);
    EXPECT_EQ(t[0].from, 0);
    EXPECT_EQ(t[0].bytes, "AT\r");
    EXPECT_EQ(t[1].at_ms, 300);
    EXPECT_EQ(t[2].at_ms, 2000);
    EXPECT_EQ(heard, "AT\r");
}

TEST(LinePair, CarrierFollowsTheSwitchAndTheOtherEnd)
{
    ps::LinePair pair;
    auto a = pair.TakeEnd(0);
    pair.SetScript(1, [](ps::ScriptedPeer& peer, std::string_view) { peer.HangUp(1000); });
    EXPECT_TRUE(a->Carrier());
    pair.SetCarrier(false);
    EXPECT_FALSE(a->Carrier());
    pair.SetCarrier(true);
    WriteText(*a, "x");
    a->Clock().SleepMs(999);
    EXPECT_TRUE(a->Carrier());
    a->Clock().SleepMs(1);
    EXPECT_FALSE(a->Carrier());
    EXPECT_EQ(a->Write(reinterpret_cast<const std::uint8_t*>("y"), 1, 100), 0u);
}

TEST(LinePair, HangingUpClosesTheEndAndSettingsAreKept)
{
    ps::LinePair pair;
    auto a = pair.TakeEnd(0);
    auto b = pair.TakeEnd(1);
    ps::LineSettings s;
    s.baud = 19200;
    s.data_bits = 7;
    s.parity = 'E';
    ASSERT_TRUE(a->Configure(s));
    ASSERT_TRUE(a->SetDtr(false));
    EXPECT_EQ(pair.Settings(0).baud, 19200);
    EXPECT_EQ(pair.Settings(0).parity, 'E');
    EXPECT_FALSE(pair.Dtr(0));
    EXPECT_TRUE(pair.Dtr(1));

    WriteText(*b, "abc");
    EXPECT_EQ(a->Pending(), 3u);
    a->Purge(true, false);
    EXPECT_EQ(a->Pending(), 0u);

    a->HangUp();
    EXPECT_TRUE(pair.HungUp(0));
    EXPECT_FALSE(b->Carrier());
    EXPECT_EQ(ReadText(*b, 1, 5000), "");
    EXPECT_EQ(pair.NowMs(), 0);
}

}  // namespace
