#include "platform/ui/scripts.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

struct DialogScript
{
    std::string key;
    std::function<void(Dialog&)> script;
};

struct WorkScript
{
    std::string key;
    std::function<bool(Dialog&)> script;
};

struct State
{
    std::mutex lock;
    std::deque<DialogScript> dialogs;
    std::deque<WorkScript> work;
    std::deque<int> boxes;
    std::function<std::optional<int>(const testing::BoxCall&)> answerer;
    std::vector<testing::BoxCall> box_log;
    int beeps = 0;
    std::deque<std::optional<std::string>> files, folders;
    std::deque<std::optional<FontSpec>> fonts;
    std::deque<std::optional<Color>> colors;
    std::deque<int> menus;
    std::vector<std::string> failures;
};

State& S()
{
    static State state;
    return state;
}

std::atomic<bool> g_manual_timers{false};

template <class T> bool TakeFront(std::deque<T>& queue, T& out)
{
    std::lock_guard lock(S().lock);
    if (queue.empty())
        return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

}  // namespace

namespace testing {

void ExpectDialog(std::string key, std::function<void(Dialog&)> script)
{
    std::lock_guard lock(S().lock);
    S().dialogs.push_back({std::move(key), std::move(script)});
}

std::size_t PendingDialogScripts()
{
    std::lock_guard lock(S().lock);
    return S().dialogs.size();
}

void DuringWork(std::string key, std::function<bool(Dialog&)> script)
{
    std::lock_guard lock(S().lock);
    S().work.push_back({std::move(key), std::move(script)});
}

void QueueBoxAnswer(int button_id)
{
    std::lock_guard lock(S().lock);
    S().boxes.push_back(button_id);
}

void SetBoxAnswerer(std::function<std::optional<int>(const BoxCall&)> answerer)
{
    std::lock_guard lock(S().lock);
    S().answerer = std::move(answerer);
}

std::vector<BoxCall> BoxLog()
{
    std::lock_guard lock(S().lock);
    return S().box_log;
}

void ClearBoxLog()
{
    std::lock_guard lock(S().lock);
    S().box_log.clear();
}

int BeepCount()
{
    std::lock_guard lock(S().lock);
    return S().beeps;
}

void QueueFileAnswer(std::optional<std::string> path)
{
    std::lock_guard lock(S().lock);
    S().files.push_back(std::move(path));
}

void QueueFolderAnswer(std::optional<std::string> path)
{
    std::lock_guard lock(S().lock);
    S().folders.push_back(std::move(path));
}

void QueueFontAnswer(std::optional<FontSpec> font)
{
    std::lock_guard lock(S().lock);
    S().fonts.push_back(std::move(font));
}

void QueueColorAnswer(std::optional<Color> color)
{
    std::lock_guard lock(S().lock);
    S().colors.push_back(color);
}

void QueueMenuAnswer(int command_id)
{
    std::lock_guard lock(S().lock);
    S().menus.push_back(command_id);
}

void SetManualTimers(bool on)
{
    g_manual_timers = on;
}
bool ManualTimers()
{
    return g_manual_timers;
}

std::vector<std::string> Failures()
{
    std::lock_guard lock(S().lock);
    return S().failures;
}

void Reset()
{
    std::lock_guard lock(S().lock);
    State& s = S();
    s.dialogs.clear();
    s.work.clear();
    s.boxes.clear();
    s.answerer = nullptr;
    s.box_log.clear();
    s.beeps = 0;
    s.files.clear();
    s.folders.clear();
    s.fonts.clear();
    s.colors.clear();
    s.menus.clear();
    s.failures.clear();
}

}  // namespace testing

namespace scripts {

std::function<void(Dialog&)> TakeDialogScript(const std::string& key)
{
    std::lock_guard lock(S().lock);
    auto& queue = S().dialogs;
    if (queue.empty())
        return {};
    if (!queue.front().key.empty() && queue.front().key != key) {
        S().failures.push_back("dialog \"" + key + "\" opened while \"" + queue.front().key + "\" was expected");
        return {};
    }
    auto script = std::move(queue.front().script);
    queue.pop_front();
    return script;
}

std::optional<int> TakeBoxAnswer(const testing::BoxCall& call)
{
    std::function<std::optional<int>(const testing::BoxCall&)> answerer;
    {
        std::lock_guard lock(S().lock);
        answerer = S().answerer;
    }
    if (answerer) {
        if (auto answer = answerer(call))
            return answer;
    }
    int answer = 0;
    if (TakeFront(S().boxes, answer))
        return answer;
    return std::nullopt;
}

void LogBox(const testing::BoxCall& call)
{
    std::lock_guard lock(S().lock);
    S().box_log.push_back(call);
}

void LogBeep()
{
    std::lock_guard lock(S().lock);
    ++S().beeps;
}

bool TakeFileAnswer(std::optional<std::string>& out)
{
    return TakeFront(S().files, out);
}
bool TakeFolderAnswer(std::optional<std::string>& out)
{
    return TakeFront(S().folders, out);
}
bool TakeFontAnswer(std::optional<FontSpec>& out)
{
    return TakeFront(S().fonts, out);
}
bool TakeColorAnswer(std::optional<Color>& out)
{
    return TakeFront(S().colors, out);
}
bool TakeMenuAnswer(int& out)
{
    return TakeFront(S().menus, out);
}

void AddFailure(std::string text)
{
    std::lock_guard lock(S().lock);
    S().failures.push_back(std::move(text));
}

void RunWorkScript(Dialog& window)
{
    std::function<bool(Dialog&)> script;
    {
        std::lock_guard lock(S().lock);
        auto& queue = S().work;
        if (queue.empty() || (!queue.front().key.empty() && queue.front().key != window.Key()))
            return;
        script = queue.front().script;
    }
    // Unlocked: the script may queue answers and further scripts.
    if (!script(window))
        return;
    std::lock_guard lock(S().lock);
    if (!S().work.empty())
        S().work.pop_front();
}

}  // namespace scripts

}  // namespace platform::ui
