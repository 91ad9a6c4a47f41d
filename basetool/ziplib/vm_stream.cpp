#include "basetool/ziplib/vm_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/qb_files.h"
#include "platform/win/file_system.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

constexpr std::uint32_t kDefaultBudget = 102400;  // 25 pages

}  // namespace

TQbVirtualMemoryStream::TQbVirtualMemoryStream()
{
    auto first = std::make_unique<Page>();
    std::memset(first->data, 0, sizeof first->data);
    Stamp(*first);
    m_cache = first.get();
    m_pages.push_back(std::move(first));
    m_max_mem = kDefaultBudget;
    m_max_pages = static_cast<std::int32_t>(kDefaultBudget / kPageSize);
}

TQbVirtualMemoryStream::~TQbVirtualMemoryStream()
{
    if (m_swap.IsOpen()) {
        m_swap.Close();
        (void)pw::DeleteFile(m_swap_name);
    }
}

void TQbVirtualMemoryStream::Stamp(Page& page)
{
    if (m_lru_counter == INT32_MAX) {
        for (auto& p : m_pages)
            p->stamp = 0;
        m_lru_counter = 0;
    }
    page.stamp = ++m_lru_counter;
}

void TQbVirtualMemoryStream::SetMaxMemToUse(std::uint32_t bytes)
{
    std::uint64_t pages = (static_cast<std::uint64_t>(bytes) + kPageSize - 1) / kPageSize;
    pages = std::clamp<std::uint64_t>(pages, 1, kMaxPages);
    while (m_pages.size() > pages) {
        const std::size_t victim = LeastRecentlyUsed();
        if (m_pages[victim]->dirty)
            WriteToSwap(*m_pages[victim]);
        if (m_cache == m_pages[victim].get())
            m_cache = nullptr;
        m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    m_max_pages = static_cast<std::int32_t>(pages);
    m_max_mem = static_cast<std::uint32_t>(pages * kPageSize);
}

std::size_t TQbVirtualMemoryStream::LeastRecentlyUsed() const
{
    const std::size_t limit = std::min<std::size_t>(m_pages.size(), static_cast<std::size_t>(m_max_pages));
    std::size_t best = 0;
    for (std::size_t i = 1; i < limit; ++i) {
        if (m_pages[i]->stamp < m_pages[best]->stamp)
            best = i;
    }
    return best;
}

std::size_t TQbVirtualMemoryStream::IndexOf(std::int32_t offset) const
{
    if (m_pages.size() > 3) {
        const auto it = std::lower_bound(m_pages.begin(), m_pages.end(), offset,
                                         [](const std::unique_ptr<Page>& p, std::int32_t o) { return p->offset < o; });
        return static_cast<std::size_t>(it - m_pages.begin());
    }
    std::size_t i = 0;
    while (i < m_pages.size() && m_pages[i]->offset < offset)
        ++i;
    return i;
}

TQbVirtualMemoryStream::Page& TQbVirtualMemoryStream::PageAt(std::int32_t offset)
{
    if (m_cache && m_cache->offset == offset)
        return *m_cache;
    std::size_t at = IndexOf(offset);
    if (at < m_pages.size() && m_pages[at]->offset == offset) {
        Stamp(*m_pages[at]);
        m_cache = m_pages[at].get();
        return *m_cache;
    }
    std::unique_ptr<Page> page;
    if (static_cast<std::int32_t>(m_pages.size()) < m_max_pages) {
        page = std::make_unique<Page>();
    } else {
        const std::size_t victim = LeastRecentlyUsed();
        if (m_pages[victim]->dirty)
            WriteToSwap(*m_pages[victim]);
        page = std::move(m_pages[victim]);
        m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(victim));
        if (victim < at)
            --at;
    }
    page->offset = offset;
    Stamp(*page);
    page->dirty = false;
    if (m_swap.IsOpen() && offset < m_swap_size) {
        std::size_t got = 0;
        if (m_swap.ReadAt(static_cast<std::uint64_t>(offset), page->data, kPageSize, got) != pw::FileError::None ||
            got < static_cast<std::size_t>(kPageSize)) {
            m_cache = nullptr;
            throw EQbVMSReadFail(kPageSize, m_swap_name);
        }
    } else {
        std::memset(page->data, 0, sizeof page->data);
    }
    m_cache = page.get();
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
    return *m_cache;
}

void TQbVirtualMemoryStream::CreateSwapFile()
{
    m_swap_name = QbGetTempFileName(SwapFileDir, true);
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;
    mode.disposition = pw::FileDisposition::OpenExisting;
    if (m_swap.Open(m_swap_name, mode) != pw::FileError::None) {
        (void)pw::DeleteFile(m_swap_name);
        throw EQbVMSErrorOpenSwap(m_swap_name);
    }
    m_swap_size = 0;
}

void TQbVirtualMemoryStream::WriteToSwap(Page& page)
{
    if (!m_swap.IsOpen())
        CreateSwapFile();
    if (m_swap.WriteAt(static_cast<std::uint64_t>(page.offset), page.data, kPageSize) != pw::FileError::None)
        throw EQbVMSWriteFail(kPageSize, m_swap_name);
    page.dirty = false;
    m_swap_size = std::max<std::int64_t>(m_swap_size, static_cast<std::int64_t>(page.offset) + kPageSize);
}

std::size_t TQbVirtualMemoryStream::Read(void* buffer, std::size_t count)
{
    if (m_position < 0 || m_position >= m_size)
        return 0;
    std::size_t left = std::min<std::size_t>(count, static_cast<std::size_t>(m_size - m_position));
    const std::size_t total = left;
    auto* to = static_cast<std::uint8_t*>(buffer);
    while (left > 0) {
        const auto pos = static_cast<std::int32_t>(m_position);
        const std::int32_t in_page = pos % kPageSize;
        Page& page = PageAt(pos - in_page);
        const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(kPageSize - in_page));
        std::memcpy(to, page.data + in_page, n);
        to += n;
        left -= n;
        m_position += static_cast<std::int64_t>(n);
    }
    return total;
}

std::size_t TQbVirtualMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (m_position < 0 || m_position >= INT32_MAX)
        return 0;
    std::size_t left = std::min<std::size_t>(count, static_cast<std::size_t>(INT32_MAX - m_position));
    const std::size_t total = left;
    const auto* from = static_cast<const std::uint8_t*>(buffer);
    while (left > 0) {
        const auto pos = static_cast<std::int32_t>(m_position);
        const std::int32_t in_page = pos % kPageSize;
        Page& page = PageAt(pos - in_page);
        const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(kPageSize - in_page));
        std::memcpy(page.data + in_page, from, n);
        page.dirty = true;
        from += n;
        left -= n;
        m_position += static_cast<std::int64_t>(n);
    }
    if (m_position > m_size)
        m_size = static_cast<std::int32_t>(m_position);
    return total;
}

std::int64_t TQbVirtualMemoryStream::Seek(std::int64_t offset, int origin)
{
    switch (origin) {
    case soFromBeginning: m_position = offset; break;
    case soFromCurrent: m_position += offset; break;
    case soFromEnd: m_position = m_size + offset; break;
    default: throw EQbVMSInvalidOrigin(origin);
    }
    return m_position;
}

void TQbVirtualMemoryStream::SetSize(std::int64_t size)
{
    const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(size, 0, INT32_MAX));
    if (n < m_size) {
        while (!m_pages.empty() && m_pages.back()->offset >= n) {
            if (m_cache == m_pages.back().get())
                m_cache = nullptr;
            m_pages.pop_back();
        }
        const std::int64_t rounded = (static_cast<std::int64_t>(n) + kPageSize - 1) / kPageSize * kPageSize;
        if (rounded < m_swap_size)
            m_swap_size = rounded;
    }
    m_size = n;
    if (m_position > n)
        m_position = n;
}

}  // namespace basetool::ziplib
