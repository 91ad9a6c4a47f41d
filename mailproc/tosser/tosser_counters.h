#pragma once
// The counters of a tosser run, which the tosser status window reads while the run writes them, the shared
// tosser status text, and the per-area counts behind the traffic log (as many as areas were touched).

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace mailproc {

struct TosserCounters
{
    std::atomic<int> packets{0};         // packets begun
    std::atomic<int> mails{0};           // mails read
    std::atomic<std::int64_t> bytes{0};  // bytes read from packets
    std::atomic<int> netmails{0};
    std::atomic<int> echomails{0};
    std::atomic<int> carbon_copies{0};
    std::atomic<int> twit_mails{0};

    void Clear();
};

// The run's counters (written by the tosser thread, read by the window).
TosserCounters& TossCounters();

// The shared status text of the tosser job.
std::string TosserStatusText();
void SetTosserStatusText(const std::string& text);

// Mails per area index in one run; grows to the highest index touched.
class AreaCounts
{
public:
    void Add(int area_index);
    int Highest() const { return static_cast<int>(m_counts.size()) - 1; }  // -1 when none
    int Count(int area_index) const;
    void Clear() { m_counts.clear(); }
    void Merge(const AreaCounts& other);

private:
    std::vector<int> m_counts;
};

}  // namespace mailproc
