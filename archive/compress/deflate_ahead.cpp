#include "archive/compress/deflate_ahead.h"

#include <algorithm>

#include "archive/engines/crc/crc_tables.h"

namespace archive {

namespace {

constexpr unsigned kMostWorkers = 4;

// The engine's view of one job: the file's bytes with their CRC, the stream into memory.
class MemoryDeflateChannel : public DeflateChannel
{
public:
    MemoryDeflateChannel(ArcHandle file, DeflatedAhead& result) : m_file(file), m_result(result) {}
    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
    {
        const std::size_t got = ReadFile(m_file, buffer, count);
        Crc32Update(buffer, got, m_result.crc);
        if (got > 0)
            m_result.reads.push_back(static_cast<std::uint32_t>(got));
        return got;
    }
    void WriteArchive(const std::uint8_t* buffer, std::size_t count) override
    {
        m_result.data.insert(m_result.data.end(), buffer, buffer + count);
    }
    void ReportProgress(std::int64_t, std::int64_t) override {}

private:
    ArcHandle m_file;
    DeflatedAhead& m_result;
};

}  // namespace

DeflateAhead::DeflateAhead(int level) : m_level(level)
{
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned workers = cores > 1 ? std::min(cores - 1, kMostWorkers) : 0;
    for (unsigned i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { Work(); });
}

DeflateAhead::~DeflateAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        for (std::size_t index : m_queue)
            (void)CloseFile(m_jobs[index].file);
        m_queue.clear();
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

std::size_t DeflateAhead::Pending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_jobs.size();
}

std::int64_t DeflateAhead::PendingBytes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pending_bytes;
}

bool DeflateAhead::Has(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_jobs.count(index) != 0;
}

void DeflateAhead::Start(std::size_t index, ArcHandle file, std::int64_t size)
{
    if (m_threads.empty()) {
        // Without workers the job runs here and now.
        Job& job = m_jobs[index];
        job.file = file;
        job.size = size;
        m_pending_bytes += size;
        Run(job);
        job.done = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Job& job = m_jobs[index];
        job.file = file;
        job.size = size;
        m_pending_bytes += size;
        m_queue.push_back(index);
    }
    m_wake.notify_one();
}

std::unique_ptr<DeflatedAhead> DeflateAhead::Take(std::size_t index)
{
    std::unique_lock<std::mutex> lock(m_lock);
    auto it = m_jobs.find(index);
    if (it == m_jobs.end())
        return nullptr;
    m_done.wait(lock, [&] { return it->second.done; });
    std::unique_ptr<DeflatedAhead> result = std::move(it->second.result);
    m_pending_bytes -= it->second.size;
    m_jobs.erase(it);
    return result;
}

void DeflateAhead::DropBefore(std::size_t index)
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_jobs.empty() && m_jobs.begin()->first < index) {
        auto it = m_jobs.begin();
        const auto queued = std::find(m_queue.begin(), m_queue.end(), it->first);
        if (queued != m_queue.end()) {
            m_queue.erase(queued);
            (void)CloseFile(it->second.file);
        } else {
            m_done.wait(lock, [&] { return it->second.done; });
        }
        m_pending_bytes -= it->second.size;
        m_jobs.erase(it);
    }
}

void DeflateAhead::Work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Job& job = m_jobs[m_queue.front()];
        m_queue.pop_front();
        lock.unlock();
        Run(job);
        lock.lock();
        job.done = true;
        m_done.notify_all();
    }
}

// The job's own failure (memory) leaves no result: the compressor then deflates the file itself.
void DeflateAhead::Run(Job& job) const
{
    try {
        auto result = std::make_unique<DeflatedAhead>();
        MemoryDeflateChannel channel(job.file, *result);
        DeflateJob deflate;
        deflate.level = m_level;
        deflate.bytes_to_read = job.size;
        deflate.internal_attributes = &result->internal_attributes;
        deflate.method = &result->method;
        result->outcome = DeflateFile(channel, deflate);
        result->compressed_size = deflate.compressed_size;
        result->left = deflate.bytes_to_read;
        result->finished = true;
        job.result = std::move(result);
    } catch (...) {
        job.result.reset();
    }
    (void)CloseFile(job.file);
}

}  // namespace archive
