#pragma once
// The status receiver of the run: the status commands of the job threads, carried to the job status windows
// and the mailer window on the user-interface thread (StatusCommandQueue). It is installed once the windows of
// the run exist; from Close on, commands are dropped and the receiver is no longer installed.

#include <memory>
#include <string>

#include "core/logs/status_channel.h"
#include "reader/mainwnd/status_commands.h"

namespace reader {

struct MainWindowServices;

class MainStatusReceiver final : public core::StatusReceiver
{
public:
    // The services give the windows: the mailer, the tosser, the purge and the nodelist window.
    explicit MainStatusReceiver(const MainWindowServices& services);
    ~MainStatusReceiver() override;
    MainStatusReceiver(const MainStatusReceiver&) = delete;
    MainStatusReceiver& operator=(const MainStatusReceiver&) = delete;

    void Install();
    void Close();

    // Any thread; 1 for a known command, 0 for any other text.
    int OnStatusCommand(const std::string& text) override;

private:
    class Windows;
    std::unique_ptr<Windows> m_windows;
    std::unique_ptr<StatusCommandQueue> m_queue;
};

}  // namespace reader
