#pragma once
// A seekable, growable stream that keeps at most a budget of 4,096-byte pages in memory and moves the least
// recently used ones to a swap file when it needs more; newly compressed entries pass through one before they
// reach the archive, so that an entry larger than the budget can be written. Positions and sizes stay below
// 2 GiB.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basetool/ziplib/streams.h"
#include "platform/win/file.h"

namespace basetool::ziplib {

class TQbVirtualMemoryStream : public TStream
{
public:
    static constexpr std::int32_t kPageSize = 4096;
    static constexpr std::int32_t kMaxPages = 256;

    TQbVirtualMemoryStream();
    ~TQbVirtualMemoryStream() override;
    TQbVirtualMemoryStream(const TQbVirtualMemoryStream&) = delete;
    TQbVirtualMemoryStream& operator=(const TQbVirtualMemoryStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    // Origins 0, 1, 2; any other raises EQbVMSInvalidOrigin. The position is not checked against the size.
    std::int64_t Seek(std::int64_t offset, int origin) override;
    void SetSize(std::int64_t size) override;
    std::int64_t Size() override { return m_size; }

    // The budget in bytes, rounded up to whole pages, 1 to 256 of them; pages beyond it leave memory at once.
    void SetMaxMemToUse(std::uint32_t bytes);
    std::uint32_t MaxMemToUse() const { return m_max_mem; }
    std::string SwapFileDir;  // where the swap file goes; empty or missing: the tool's temporary folder
    const std::string& SwapFileName() const { return m_swap_name; }
    std::size_t PagesInMemory() const { return m_pages.size(); }

private:
    struct Page
    {
        std::int32_t offset = 0;
        std::int32_t stamp = 0;
        bool dirty = false;
        std::uint8_t data[kPageSize];
    };

    void Stamp(Page& page);
    // The page covering a page-aligned offset, from memory, the swap file or zero-filled.
    Page& PageAt(std::int32_t offset);
    std::size_t IndexOf(std::int32_t offset) const;  // the first page at or past the offset
    std::size_t LeastRecentlyUsed() const;
    void WriteToSwap(Page& page);
    void CreateSwapFile();

    Page* m_cache = nullptr;
    std::int32_t m_lru_counter = 0;
    std::uint32_t m_max_mem = 0;
    std::int32_t m_max_pages = 0;
    std::vector<std::unique_ptr<Page>> m_pages;  // sorted by ascending offset
    std::int64_t m_position = 0;
    std::int32_t m_size = 0;
    std::string m_swap_name;
    std::int64_t m_swap_size = 0;
    platform::win::File m_swap;
};

}  // namespace basetool::ziplib
