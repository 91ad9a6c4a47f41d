#include "core/catalog/remote_box.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/lang/ui_language.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_thread.h"

namespace core {

namespace {

std::atomic<RemoteBoxLink*> g_link{nullptr};
std::atomic<long long> g_timeout_ms{
    std::chrono::duration_cast<std::chrono::milliseconds>(kRemoteAnswerTimeout).count()};
std::timed_mutex g_one_box;                  // one remote box at a time
std::atomic<std::thread::id> g_box_owner{};  // the thread whose box is out
std::atomic<std::uint32_t> g_request{0};

constexpr std::chrono::milliseconds kBlink{250};
// How long the user-interface thread waits at a stretch before it lets the window layer run again.
constexpr std::chrono::milliseconds kUiSlice{20};

// Marks the box of this thread as the one out, for as long as it waits for the answer.
class BoxOwner
{
public:
    BoxOwner() { g_box_owner.store(std::this_thread::get_id()); }
    ~BoxOwner() { g_box_owner.store(std::thread::id()); }
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;
};

// The answer to the request within the wait. On the user-interface thread the wait is cut into short slices
// with the window layer's pending work run between them.
std::optional<int> WaitOnce(RemoteBoxLink& link, std::uint32_t request, std::chrono::milliseconds wait, bool ui_thread)
{
    if (!ui_thread)
        return link.WaitForAnswer(request, wait);
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        platform::ui::ProcessUiEvents();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        if (auto answer = link.WaitForAnswer(request, std::min(left, kUiSlice)))
            return answer;
    }
}

// The waiting caption of the main window. Every change is posted to the user-interface thread without waiting,
// so a caller on any thread never blocks on a busy window; the old caption is taken there too.
class CaptionBlink
{
public:
    explicit CaptionBlink(std::string waiting) : m_state(std::make_shared<State>())
    {
        m_state->waiting = std::move(waiting);
    }

    void Show(bool waiting)
    {
        auto state = m_state;
        platform::ui::PostToUiThread([state, waiting] {
            platform::ui::Dialog* window = platform::ui::MainWindow();
            if (!window)
                return;
            if (!state->saved) {
                state->old_caption = window->Caption();
                state->saved = true;
            }
            window->SetCaption(waiting ? state->waiting : state->old_caption);
        });
    }

private:
    struct State
    {
        std::string waiting;
        std::string old_caption;
        bool saved = false;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace

void SetRemoteBoxLink(RemoteBoxLink* link)
{
    g_link = link;
}
RemoteBoxLink* CurrentRemoteBoxLink()
{
    return g_link;
}

void SetRemoteAnswerTimeout(std::chrono::milliseconds timeout)
{
    g_timeout_ms = timeout.count();
}

std::optional<int> AskRemoteMonitor(unsigned style, std::string_view caption, std::string_view text, std::int64_t now)
{
    RemoteBoxLink* link = g_link;
    if (!link)
        return std::nullopt;
    const std::int64_t heard = link->LastHeard();
    if (heard <= 0 || now - heard >= kRemoteHeardSeconds)
        return std::nullopt;
    // A box asked while this thread already waits for one (by a handler the window layer ran meanwhile) cannot
    // wait behind itself: it is shown here.
    if (g_box_owner.load() == std::this_thread::get_id())
        return std::nullopt;
    const bool ui_thread = platform::ui::IsUiThread();
    std::unique_lock lock(g_one_box, std::defer_lock);
    if (ui_thread) {
        while (!lock.try_lock_for(kUiSlice))
            platform::ui::ProcessUiEvents();
    } else {
        lock.lock();
    }
    const BoxOwner owner;
    const std::uint32_t request = ++g_request;
    std::string record = std::string(caption) + "\t" + std::string(text);
    if (record.size() > kRemoteTextLength)
        record.resize(kRemoteTextLength);
    if (!link->SendBox(request, style & ~platform::ui::kMbTaskModal, record))
        return std::nullopt;
    CaptionBlink blink(
        LangText3("Warte auf Fernantwort", "Waiting for remote answer", "Ожидание ответа удаленной системы"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_timeout_ms.load());
    bool waiting_shown = false;
    std::optional<int> answer;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        waiting_shown = !waiting_shown;
        blink.Show(waiting_shown);
        answer = WaitOnce(*link, request, kBlink, ui_thread);
    }
    if (waiting_shown)
        blink.Show(false);
    return answer;
}

}  // namespace core
