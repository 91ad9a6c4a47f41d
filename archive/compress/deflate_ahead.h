#pragma once
// Deflating the files that the ZIP compressor adds next, on worker threads, each into memory: the compressor
// then only writes each result out when its turn comes, in order, as if it had deflated the file itself. A job
// touches nothing but its own open file and its own memory; the run's CRC, events, cancel and archive stay on
// the compressor's thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "archive/core/arc_file.h"
#include "archive/engines/deflate/deflate_channel.h"

namespace archive {

struct DeflatedAhead
{
    DeflatedAhead() = default;
    ~DeflatedAhead();
    DeflatedAhead(const DeflatedAhead&) = delete;
    DeflatedAhead& operator=(const DeflatedAhead&) = delete;
    // The open file the job read, handed over with the result so that the compressor need not open it again
    // at its turn; closed with the result unless taken.
    ArcHandle TakeFile();

    ArcHandle file = kNoHandle;
    bool finished = false;              // the engine ran (a job that failed in itself leaves this false)
    DeflateOutcome outcome;             // as the engine returned it
    std::uint32_t crc = 0xFFFFFFFFu;    // the running CRC-32 register over the bytes read
    std::uint32_t compressed_size = 0;  // bytes the engine wrote
    std::int64_t left = 0;              // bytes of the size that were not read
    std::uint16_t method = 8;           // 0 when the engine turned the entry into a stored one
    std::uint16_t internal_attributes = kFileTypeUnknown;
    std::vector<std::uint32_t> reads;  // bytes of each read, for the progress of the entry
    std::vector<std::uint8_t> data;    // the compressed stream
};

class DeflateAhead
{
public:
    // Files larger than this are deflated by the compressor itself, so that memory stays bounded.
    static constexpr std::int64_t kLargestFile = 8 << 20;
    // How far the compressor starts jobs ahead of the file it writes.
    static constexpr std::size_t kMostWaiting = 64;
    static constexpr std::int64_t kMostWaitingBytes = 24 << 20;

    // No workers on a machine with a single processor: Workers() is then 0 and nothing is started.
    explicit DeflateAhead(int level);
    // Waits for the jobs that run; those not begun are dropped and their files closed.
    ~DeflateAhead();
    DeflateAhead(const DeflateAhead&) = delete;
    DeflateAhead& operator=(const DeflateAhead&) = delete;

    unsigned Workers() const { return static_cast<unsigned>(m_threads.size()); }
    // Jobs started and not taken yet, and the bytes of their files.
    std::size_t Pending() const;
    std::int64_t PendingBytes() const;
    bool Has(std::size_t index) const;

    // Deflates size bytes of the open file from its start; the job owns the handle, and its result then.
    void Start(std::size_t index, ArcHandle file, std::int64_t size);
    // Waits for the job of index and hands its result over; null when no job was started for it.
    std::unique_ptr<DeflatedAhead> Take(std::size_t index);
    // Drops the jobs of the entries before index, which went by without taking them.
    void DropBefore(std::size_t index);

private:
    struct Job
    {
        ArcHandle file = kNoHandle;
        std::int64_t size = 0;
        bool done = false;
        std::unique_ptr<DeflatedAhead> result;
    };

    void Work();
    void Run(Job& job) const;

    int m_level;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;  // a job queued, or the end
    std::condition_variable m_done;  // a job finished
    std::map<std::size_t, Job> m_jobs;
    std::deque<std::size_t> m_queue;
    std::int64_t m_pending_bytes = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace archive
