#include "mailproc/tosser/tosser_counters.h"

#include <mutex>

namespace mailproc {

namespace {
std::mutex g_text_lock;
std::string g_status_text;
}  // namespace

void TosserCounters::Clear()
{
    packets = 0;
    mails = 0;
    bytes = 0;
    netmails = 0;
    echomails = 0;
    carbon_copies = 0;
    twit_mails = 0;
}

TosserCounters& TossCounters()
{
    static TosserCounters counters;
    return counters;
}

std::string TosserStatusText()
{
    std::lock_guard lock(g_text_lock);
    return g_status_text;
}

void SetTosserStatusText(const std::string& text)
{
    std::lock_guard lock(g_text_lock);
    g_status_text = text;
}

void AreaCounts::Add(int area_index)
{
    if (area_index < 0)
        return;
    if (static_cast<std::size_t>(area_index) >= m_counts.size())
        m_counts.resize(static_cast<std::size_t>(area_index) + 1, 0);
    ++m_counts[static_cast<std::size_t>(area_index)];
}

void AreaCounts::Merge(const AreaCounts& other)
{
    if (other.m_counts.size() > m_counts.size())
        m_counts.resize(other.m_counts.size(), 0);
    for (std::size_t i = 0; i < other.m_counts.size(); ++i)
        m_counts[i] += other.m_counts[i];
}

int AreaCounts::Count(int area_index) const
{
    if (area_index < 0 || static_cast<std::size_t>(area_index) >= m_counts.size())
        return 0;
    return m_counts[static_cast<std::size_t>(area_index)];
}

}  // namespace mailproc
