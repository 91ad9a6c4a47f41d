#include "tests/archive/support/cab_test_writer.h"
#include "tests/archive/support/test_bytes.h"

#include <algorithm>

namespace archivetest {

namespace {

using Bytes = std::vector<std::uint8_t>;

void Set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutText(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

constexpr std::uint16_t kFromPrevious = 0xFFFD, kToNext = 0xFFFE, kBoth = 0xFFFF;

}  // namespace

std::vector<std::vector<std::uint8_t>> WriteTestCab(const std::vector<CabTestEntry>& entries,
                                                    const CabTestOptions& options)
{
    // The one folder: every entry's data in order, cut into stored blocks.
    Bytes folder;
    std::vector<std::size_t> offsets;
    for (const CabTestEntry& e : entries) {
        offsets.push_back(folder.size());
        folder.insert(folder.end(), e.data.begin(), e.data.end());
    }
    const std::size_t block = options.block;
    const std::size_t blocks = std::max<std::size_t>(1, (folder.size() + block - 1) / block);
    const std::size_t per = options.blocks_per_cabinet == 0 ? blocks : options.blocks_per_cabinet;
    const std::size_t cabinets = (blocks + per - 1) / per;
    auto block_size = [&](std::size_t b) {
        return std::min(block, folder.size() - std::min(folder.size(), b * block));
    };
    // As the packers write sets, the last block of a cabinet is cut in two: its first half stays there with an
    // unpacked size of 0, the rest opens the next cabinet with the whole block's unpacked size.
    auto split_at = [&](std::size_t k) {  // folder offset where cabinet k ends and k + 1 begins
        const std::size_t b = (k + 1) * per - 1;
        return b * block + block_size(b) / 2;
    };

    std::vector<Bytes> out;
    for (std::size_t k = 0; k < cabinets; ++k) {
        const std::size_t start = k == 0 ? 0 : split_at(k - 1);
        const std::size_t end = k + 1 == cabinets ? folder.size() : split_at(k);
        // The entries that begin here, and the one that runs on into here.
        struct Item
        {
            std::size_t entry;
            std::uint16_t folder;
        };
        std::vector<Item> items;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::size_t off = offsets[i];
            const std::size_t stop = off + entries[i].data.size();
            const bool begins_here = off >= start && (off < end || (k + 1 == cabinets && off == end));
            const bool runs_into = off < start && stop > start;
            if (!begins_here && !runs_into)
                continue;
            const bool goes_on = stop > end;
            std::uint16_t index = 0;
            if (runs_into)
                index = goes_on ? kBoth : kFromPrevious;
            else if (goes_on)
                index = kToNext;
            items.push_back({i, index});
        }
        // The data records: (offset, bytes, unpacked size).
        struct Record
        {
            std::size_t from;
            std::size_t bytes;
            std::size_t unpacked;
        };
        std::vector<Record> records;
        const std::size_t first_block = k * per;
        const std::size_t last_block = std::min(blocks, (k + 1) * per);  // past this cabinet's own blocks
        if (k > 0) {
            const std::size_t b = first_block - 1;
            records.push_back({start, b * block + block_size(b) - start, block_size(b)});
        }
        for (std::size_t b = first_block; b < last_block; ++b) {
            if (k + 1 < cabinets && b + 1 == last_block)
                records.push_back({b * block, end - b * block, 0});
            else
                records.push_back({b * block, block_size(b), block_size(b)});
        }

        std::uint16_t flags = 0;
        if (k > 0)
            flags |= 0x0001;
        if (k + 1 < cabinets)
            flags |= 0x0002;
        Bytes c = {'M', 'S', 'C', 'F'};
        PutLe32(c, 0);
        PutLe32(c, 0);  // cabinet size, set below
        PutLe32(c, 0);
        PutLe32(c, 0);  // offset of the first file entry, set below
        PutLe32(c, 0);
        c.push_back(3);
        c.push_back(1);
        PutLe16(c, 1);
        PutLe16(c, static_cast<std::uint32_t>(items.size()));
        PutLe16(c, flags);
        PutLe16(c, options.set_id);
        PutLe16(c, static_cast<std::uint32_t>(k));
        if (k > 0) {
            PutText(c, options.names[k - 1]);
            PutText(c, "");
        }
        if (k + 1 < cabinets) {
            PutText(c, options.names[k + 1]);
            PutText(c, "");
        }
        const std::size_t folder_at = c.size();
        PutLe32(c, 0);  // offset of the first data block, set below
        PutLe16(c, static_cast<std::uint32_t>(records.size()));
        PutLe16(c, 0);  // stored
        Set32(c, 16, static_cast<std::uint32_t>(c.size()));
        for (const Item& it : items) {
            const CabTestEntry& e = entries[it.entry];
            PutLe32(c, static_cast<std::uint32_t>(e.data.size()));
            PutLe32(c, static_cast<std::uint32_t>(offsets[it.entry]));
            PutLe16(c, it.folder);
            PutLe16(c, e.date);
            PutLe16(c, e.time);
            PutLe16(c, e.attributes);
            PutText(c, e.name);
        }
        Set32(c, folder_at, static_cast<std::uint32_t>(c.size()));
        for (const Record& r : records) {
            PutLe32(c, 0);  // no checksum
            PutLe16(c, static_cast<std::uint32_t>(r.bytes));
            PutLe16(c, static_cast<std::uint32_t>(r.unpacked));
            c.insert(c.end(), folder.begin() + static_cast<std::ptrdiff_t>(r.from),
                     folder.begin() + static_cast<std::ptrdiff_t>(r.from + r.bytes));
        }
        Set32(c, 8, static_cast<std::uint32_t>(c.size()));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace archivetest
