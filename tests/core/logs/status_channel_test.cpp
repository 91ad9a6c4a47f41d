// The status channel's receiver while it goes away: a post that runs into the receiver holds off the change of
// receiver until it returns, and none reaches it afterwards.
#include "core/logs/status_channel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Stands for the main window: its handler runs on the poster's thread and touches the receiver's own state.
class SlowReceiver final : public core::StatusReceiver
{
public:
    std::promise<void> entered;
    std::atomic<bool> cleared{false};  // set once SetStatusReceiver(nullptr) has returned
    std::atomic<bool> gone_while_running{false};
    std::atomic<int> calls{0};

    int OnStatusCommand(const std::string& text) override
    {
        ++calls;
        if (text == "NESTED")
            return 2;
        if (text != "SLOW")
            return 1;
        entered.set_value();
        // The clearing thread has started; a channel that does not wait for this call lets it return now. Give
        // it every chance to, then see whether the receiver was declared gone while still in use.
        for (int i = 0; i < 200000 && !cleared; ++i)
            std::this_thread::yield();
        gone_while_running = cleared.load();
        return core::PostStatusCommand("NESTED");  // a post from inside the handler does not lock itself out
    }
};

}  // namespace

TEST(StatusChannel, ClearingTheReceiverWaitsForTheRunningPost)
{
    SlowReceiver receiver;
    core::SetStatusReceiver(&receiver);
    std::future<int> worker = std::async(std::launch::async, [] { return core::PostStatusCommand("SLOW"); });
    receiver.entered.get_future().wait();
    std::thread clearer([&] {
        core::SetStatusReceiver(nullptr);
        receiver.cleared = true;
    });
    EXPECT_EQ(worker.get(), 2);
    clearer.join();
    EXPECT_FALSE(receiver.gone_while_running);
    // Once cleared, nothing reaches the old receiver.
    const int calls = receiver.calls;
    EXPECT_EQ(core::PostStatusCommand("UPDATE_TOSSER"), 0);
    EXPECT_EQ(receiver.calls, calls);
    EXPECT_EQ(core::GetStatusReceiver(), nullptr);
}
