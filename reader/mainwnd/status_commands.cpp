#include "reader/mainwnd/status_commands.h"

#include <cstdio>
#include <mutex>

#include "platform/ui/ui_thread.h"

namespace reader {

namespace {

struct Prefix
{
    std::string_view text;
    bool whole;  // the whole text must equal it; else its characters begin the text
    StatusCommandKind kind;
};

constexpr Prefix kCommands[] = {
    {"UPDATE_PURGE", true, StatusCommandKind::UpdatePurge},
    {"UPDATE_MAILER", true, StatusCommandKind::UpdateMailer},
    {"UPDATE_TOSSER", true, StatusCommandKind::UpdateTosser},
    {"TOSSER_PROZ", false, StatusCommandKind::TosserProgress},
    {"MAILER_ADD_LISTBOX", false, StatusCommandKind::MailerLine},
    {"TOSSER_ADD_LISTBOX", false, StatusCommandKind::TosserLine},
    {"PAL", false, StatusCommandKind::PurgeLine},
    {"NL_ADD_LISTBOX", false, StatusCommandKind::NodelistLine},
};

std::string ArgumentOf(std::string_view text)
{
    const auto blank = text.find(' ');
    return blank == std::string_view::npos ? std::string() : std::string(text.substr(blank + 1));
}

bool IsLine(StatusCommandKind kind)
{
    return kind == StatusCommandKind::MailerLine || kind == StatusCommandKind::TosserLine ||
           kind == StatusCommandKind::PurgeLine || kind == StatusCommandKind::NodelistLine;
}

void Apply(const StatusCommand& c, StatusWindows& w)
{
    switch (c.kind) {
    case StatusCommandKind::UpdatePurge: w.RefreshPurge(); break;
    case StatusCommandKind::UpdateMailer: w.RefreshMailer(); break;
    case StatusCommandKind::UpdateTosser: w.RefreshTosser(); break;
    case StatusCommandKind::TosserProgress:
        if (c.numbers > 0)
            w.TosserProgress(c.position, c.numbers == 2 ? std::optional<std::int64_t>(c.maximum) : std::nullopt);
        break;
    case StatusCommandKind::MailerLine: w.MailerLine(c.argument); break;
    case StatusCommandKind::TosserLine: w.TosserLine(c.argument); break;
    case StatusCommandKind::PurgeLine: w.PurgeLine(c.argument); break;
    case StatusCommandKind::NodelistLine: w.NodelistLine(c.argument); break;
    case StatusCommandKind::None: break;
    }
}

}  // namespace

StatusCommand ParseStatusCommand(std::string_view text)
{
    StatusCommand c;
    for (const Prefix& p : kCommands) {
        if (p.whole ? text == p.text : text.starts_with(p.text)) {
            c.kind = p.kind;
            break;
        }
    }
    if (c.kind == StatusCommandKind::TosserProgress) {
        // The command word, then the position and the maximum: byte counts of the run, which pass the range
        // of an int on a large inbound.
        const std::string s(text);
        long long position = 0, maximum = 0;
        c.numbers = std::sscanf(s.c_str(), "%*s %lld %lld", &position, &maximum);
        if (c.numbers < 0)
            c.numbers = 0;
        c.position = position;
        c.maximum = maximum;
    } else if (IsLine(c.kind)) {
        c.argument = ArgumentOf(text);
    }
    return c;
}

// The batch waiting for the user-interface thread.
struct StatusCommandQueue::Shared
{
    std::mutex lock;
    StatusWindows* windows = nullptr;
    std::vector<StatusCommand> lines;  // in the order they came
    bool refresh_purge = false;
    bool refresh_mailer = false;
    bool refresh_tosser = false;
    std::int64_t progress_position = 0;
    std::int64_t progress_maximum = 0;  // the last maximum given in the batch, when one was
    bool progress_range = false;
    bool progress = false;
    bool flush_posted = false;

    void Take(StatusCommand c)
    {
        switch (c.kind) {
        case StatusCommandKind::UpdatePurge: refresh_purge = true; break;
        case StatusCommandKind::UpdateMailer: refresh_mailer = true; break;
        case StatusCommandKind::UpdateTosser: refresh_tosser = true; break;
        case StatusCommandKind::TosserProgress:
            if (c.numbers > 0) {
                progress = true;
                progress_position = c.position;
                if (c.numbers == 2) {
                    progress_range = true;
                    progress_maximum = c.maximum;
                }
            }
            break;
        default: lines.push_back(std::move(c)); break;
        }
    }

    // Under the lock: what is pending, handed out and forgotten.
    void Drain(std::vector<StatusCommand>& out)
    {
        out = std::move(lines);
        lines.clear();
        if (progress) {
            StatusCommand p;
            p.kind = StatusCommandKind::TosserProgress;
            p.numbers = progress_range ? 2 : 1;
            p.position = progress_position;
            p.maximum = progress_maximum;
            out.push_back(p);
        }
        const std::pair<bool&, StatusCommandKind> refreshes[] = {{refresh_purge, StatusCommandKind::UpdatePurge},
                                                                 {refresh_mailer, StatusCommandKind::UpdateMailer},
                                                                 {refresh_tosser, StatusCommandKind::UpdateTosser}};
        for (auto& [pending, kind] : refreshes) {
            if (pending) {
                StatusCommand refresh;
                refresh.kind = kind;
                out.push_back(refresh);
            }
            pending = false;
        }
        progress = false;
        progress_range = false;
        progress_maximum = 0;
        flush_posted = false;
    }

    static void FlushNow(const std::shared_ptr<Shared>& shared)
    {
        std::vector<StatusCommand> batch;
        StatusWindows* windows = nullptr;
        {
            std::lock_guard guard(shared->lock);
            shared->Drain(batch);
            windows = shared->windows;
        }
        if (!windows)
            return;
        for (const StatusCommand& c : batch)
            Apply(c, *windows);
    }
};

StatusCommandQueue::StatusCommandQueue(StatusWindows& windows) : m_shared(std::make_shared<Shared>())
{
    m_shared->windows = &windows;
}

StatusCommandQueue::~StatusCommandQueue()
{
    Close();
}

int StatusCommandQueue::Post(std::string_view text)
{
    StatusCommand c = ParseStatusCommand(text);
    if (c.kind == StatusCommandKind::None)
        return 0;
    bool post = false;
    {
        std::lock_guard guard(m_shared->lock);
        if (!m_shared->windows)
            return 1;
        m_shared->Take(std::move(c));
        if (!m_shared->flush_posted && !platform::ui::IsUiThread()) {
            m_shared->flush_posted = true;
            post = true;
        }
    }
    if (platform::ui::IsUiThread()) {
        Shared::FlushNow(m_shared);
    } else if (post) {
        std::shared_ptr<Shared> shared = m_shared;
        platform::ui::PostToUiThread([shared] { Shared::FlushNow(shared); });
    }
    return 1;
}

void StatusCommandQueue::Flush()
{
    Shared::FlushNow(m_shared);
}

void StatusCommandQueue::Close()
{
    std::lock_guard guard(m_shared->lock);
    m_shared->windows = nullptr;
    m_shared->lines.clear();
}

}  // namespace reader
