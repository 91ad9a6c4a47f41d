#include "mailer/protocols/zmodem/zmodem_library_engine.h"

#include <algorithm>
#include <atomic>
#include <ctime>

#include "core/util/path_helpers.h"
#include "mailer/protocols/zmodem/zmodem_receiver.h"
#include "mailer/protocols/zmodem/zmodem_sender.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

namespace {

namespace pw = platform::win;
namespace zl = platform::zmodemlib;

constexpr std::size_t kInfoNameMax = 129;
constexpr std::int64_t kWaitReportMs = 1000;
constexpr std::size_t kSmallBlock = 1024;

// The caller's hook with the file in hand; also asked about once a second while the line waits, so that the
// caller can end the transfer at any time.
class Hook
{
public:
    Hook(platform::serial::Port port, const zl::ProgressHook& hook) : m_port(port), m_hook(hook) {}

    int Call(int event, std::int64_t position)
    {
        m_position = position;
        return m_hook ? m_hook(m_port, event, position, m_info) : zl::kHookGoOn;
    }
    // The stop test of the line.
    bool Stop(std::int64_t now_ms)
    {
        if (now_ms - m_last_wait < kWaitReportMs)
            return m_stopped;
        m_last_wait = now_ms;
        m_stopped = Call(zl::kEventProgress, m_position) == zl::kHookAbort;
        return m_stopped;
    }
    void SetFile(const std::string& name, std::int64_t size, std::time_t time)
    {
        m_info = zl::ZModemFileInfo{};
        m_info.name = name.substr(0, kInfoNameMax);
        m_info.size = static_cast<std::uint32_t>(std::clamp<std::int64_t>(size, 0, 0xFFFFFFFF));
        std::tm t{};
        localtime_r(&time, &t);
        m_info.year = t.tm_year + 1900;
        m_info.month = t.tm_mon + 1;
        m_info.day = t.tm_mday;
        m_info.hour = t.tm_hour;
        m_info.minute = t.tm_min;
        m_info.second = t.tm_sec;
    }
    zl::ZModemFileInfo& Info() { return m_info; }

private:
    platform::serial::Port m_port;
    const zl::ProgressHook& m_hook;
    zl::ZModemFileInfo m_info;
    std::int64_t m_position = 0;
    std::int64_t m_last_wait = -kWaitReportMs;
    bool m_stopped = false;
};

ZProgressAnswer AnswerOf(int hook_answer)
{
    if (hook_answer == zl::kHookAbort)
        return ZProgressAnswer::Abort;
    if (hook_answer == zl::kHookSkip)
        return ZProgressAnswer::Skip;
    return ZProgressAnswer::GoOn;
}

int StatusOf(const ZEnd& end, int files)
{
    switch (end.reason) {
    case ZEndReason::Ok: return end.code == kZModemOk ? files : zl::kZModemNoHeader;
    case ZEndReason::Carrier: return zl::kZModemBadLineStatus;
    case ZEndReason::Stopped: return zl::kZModemCanceled;
    case ZEndReason::RemoteCancel:
    case ZEndReason::RemoteAbort: return zl::kZModemGotCanceled;
    case ZEndReason::Timeout: return zl::kZModemTimeout;
    case ZEndReason::NoHeader: return zl::kZModemNoHeader;
    case ZEndReason::BadStructure: return zl::kZModemBadStructure;
    }
    return zl::kZModemNoHeader;
}

class LibrarySendFiles final : public ZSendFiles
{
public:
    LibrarySendFiles(const std::vector<std::string>& entries, Hook& hook) : m_hook(hook)
    {
        for (std::string e : entries) {
            const std::size_t start = e.find_first_not_of(' ');
            e = start == std::string::npos ? std::string() : e.substr(start);
            bool remove = false;
            if (!e.empty() && e[0] == '+') {
                remove = true;
                e.erase(0, 1);
            }
            while (!e.empty() && e.back() == ' ')
                e.pop_back();
            if (!e.empty())
                m_files.push_back({e, remove});
        }
    }
    bool Next(SendFile& out) override
    {
        while (m_next <= m_files.size()) {
            m_current = m_next;
            if (OpenSendFile(m_files, m_next++, out))
                return true;
        }
        return false;
    }
    ZProgressAnswer Offer(const SendFile& file) override
    {
        m_hook.SetFile(file.wire_name, static_cast<std::int64_t>(file.size), file.modified);
        return AnswerOf(m_hook.Call(zl::kEventSendOffer, 0));
    }
    void Resending(std::int64_t position) override { (void)m_hook.Call(zl::kEventResending, position); }
    ZProgressAnswer Progress(std::int64_t position) override
    {
        return m_hook.Call(zl::kEventProgress, position) == zl::kHookAbort ? ZProgressAnswer::Abort
                                                                           : ZProgressAnswer::GoOn;
    }
    void Sent(SendFile& file) override
    {
        const auto size = static_cast<std::int64_t>(file.size);
        (void)m_hook.Call(zl::kEventSent, size);
        if (m_files[m_current - 1].delete_after_send) {
            file.file.Close();
            (void)m_hook.Call(zl::kEventDeleting, size);
            (void)pw::DeleteFile(file.path);
        }
        (void)m_hook.Call(zl::kEventComplete, size);
        ++m_count;
    }
    int Count() const { return m_count; }

private:
    Hook& m_hook;
    std::vector<OutgoingFile> m_files;
    std::size_t m_next = 1;
    std::size_t m_current = 0;
    int m_count = 0;
};

class LibraryReceiveFiles final : public ZReceiveFiles
{
public:
    LibraryReceiveFiles(std::string directory, Hook& hook) : m_directory(std::move(directory)), m_hook(hook) {}

    ZOfferAnswer Offer(const ZOffer& offer, std::string& path) override
    {
        m_hook.SetFile(offer.name, offer.size, static_cast<std::time_t>(offer.time));
        m_size = offer.size;
        const int answer = m_hook.Call(zl::kEventReceiveOffer, 0);
        if (answer == zl::kHookAbort)
            return ZOfferAnswer::Abort;
        if (answer == zl::kHookSkip)
            return ZOfferAnswer::Skip;
        // The hook may have renamed the file: its name is cleaned again before it becomes a path.
        std::string name;
        if (!CleanReceivedName(m_hook.Info().name, name) || !pw::MakeChildPath(m_directory, name, path))
            return ZOfferAnswer::Skip;
        (void)pw::CreateDirectoryPath(m_directory);
        if (answer != zl::kHookResume && pw::IsFile(path))
            (void)pw::DeleteFile(path);  // not a resume: what lies there is another file's
        return ZOfferAnswer::Receive;
    }
    void Opened(std::int64_t position) override { (void)m_hook.Call(zl::kEventResumeOffset, position); }
    ZProgressAnswer Progress(std::int64_t position) override
    {
        return AnswerOf(m_hook.Call(zl::kEventProgress, position));
    }
    void Retry(std::int64_t position) override { (void)m_hook.Call(zl::kEventRetry, position); }
    void Finished(bool) override
    {
        (void)m_hook.Call(zl::kEventFileDate, m_size);
        (void)m_hook.Call(zl::kEventReceived, m_size);
        (void)m_hook.Call(zl::kEventComplete, m_size);
        ++m_count;
    }
    void Broken() override { (void)m_hook.Call(zl::kEventAbort, 0); }
    int Count() const { return m_count; }

private:
    std::string m_directory;
    Hook& m_hook;
    std::int64_t m_size = 0;
    int m_count = 0;
};

class LibraryEngine final : public zl::ZModemEngine
{
public:
    int Send(platform::serial::Port port, const std::vector<std::string>& entries, const zl::ProgressHook& hook,
             bool small_blocks) override
    {
        Hook h(port, hook);
        CarrierLine line(port, [&] { return h.Stop(platform::serial::ComClockMs(port)); });
        ZModemLink link(line);
        LibrarySendFiles files(entries, h);
        ZModemSender sender(link, files, small_blocks ? kSmallBlock : kZModemMaxBlock);
        const ZEnd end = sender.Run();
        LetLastFramesOut(port);
        return StatusOf(end, files.Count());
    }
    int Receive(platform::serial::Port port, std::string& directory_or_result, const zl::ProgressHook& hook,
                int) override
    {
        Hook h(port, hook);
        CarrierLine line(port, [&] { return h.Stop(platform::serial::ComClockMs(port)); });
        ZModemLink link(line);
        LibraryReceiveFiles files(directory_or_result, h);
        ZModemReceiver receiver(link, files);
        const ZEnd end = receiver.Run();
        LetLastFramesOut(port);
        const int status = StatusOf(end, files.Count());
        directory_or_result = ZModemStatusText(status);
        return status;
    }
    void SetMode(int mode) override { m_mode = mode; }

private:
    // The session's last frames (the receiver's ZFIN, the sender's "OO") leave the line before the caller goes on:
    // a caller that clears the line's buffers next would otherwise drop them while they wait in the output queue,
    // and the other side would repeat its ZFIN into the next batch.
    static void LetLastFramesOut(platform::serial::Port port) { (void)platform::serial::ComDrain(port, kLastFramesMs); }
    static constexpr int kLastFramesMs = 2000;

    std::atomic<int> m_mode{0};
};

}  // namespace

void InstallZModemLibrary()
{
    static LibraryEngine engine;
    zl::SetZModemEngine(&engine);
}

}  // namespace mailer
