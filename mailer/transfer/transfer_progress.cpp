#include "mailer/transfer/transfer_progress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "core/logs/status_channel.h"
#include "mailer/transfer/call_charge.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_texts.h"

namespace mailer {

namespace {

constexpr std::int64_t kUpdateEveryMs = 250;
std::atomic<std::int64_t> g_last_update{std::numeric_limits<std::int64_t>::min() / 2};

int Clamp(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UpdateWindow(bool force)
{
    const std::int64_t now = SteadyMs();
    if (!force && now - g_last_update.load() < kUpdateEveryMs)
        return;
    g_last_update.store(now);
    core::UpdateMailerWindow();
}

}  // namespace

DirectionFigures ComputeProgress(const DirectionCounters& c, std::int64_t now_ms)
{
    const bool total_known = c.expected_total > 0;
    const std::int64_t finished = total_known ? c.finished : 0;
    const std::int64_t position = c.position + finished;
    const std::int64_t maximum = total_known ? c.expected_total : c.file_size;
    const std::int64_t seconds = std::max<std::int64_t>((now_ms - c.start_ms) / 1000, 0);
    const std::int64_t rate = seconds > 0 ? (finished + c.position - c.start_offset) / seconds : 0;
    const std::int64_t left = rate > 0 ? std::max<std::int64_t>(maximum - finished - c.position, 0) / rate : 0;

    DirectionFigures f;
    f.status = TextF("%s %s (%02d:%02d:%02d) ", c.file_name.c_str(), FormatSizeText(Clamp(c.file_size)).c_str(),
                     Clamp(left / 3600), Clamp(left / 60 % 60), Clamp(left % 60));
    f.rate = Clamp(rate);
    f.position = Clamp(position);
    f.maximum = Clamp(maximum);
    f.percentage = maximum > 0 ? Clamp(std::min<std::int64_t>(position * 100 / maximum, 100)) : 0;
    f.elapsed = Clamp(seconds);
    return f;
}

void ShowTransferProgress(TransferDirection& direction, const DirectionCounters& counters, std::int64_t now_ms,
                          bool force)
{
    const DirectionFigures f = ComputeProgress(counters, now_ms);
    direction.status.Set(f.status);
    direction.rate = f.rate;
    direction.position = f.position;
    direction.maximum = f.maximum;
    direction.percentage = f.percentage;
    direction.elapsed = f.elapsed;
    UpdateCostDisplay();
    UpdateWindow(force);
}

void ResetTransferCounters(bool receive_side)
{
    (receive_side ? MailerProgress().receive : MailerProgress().send).Clear();
    UpdateCostDisplay();
    UpdateWindow(true);
}

}  // namespace mailer
