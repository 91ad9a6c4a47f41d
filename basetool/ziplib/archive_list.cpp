#include "basetool/ziplib/archive_list.h"

#include "platform/win/code_page.h"

namespace basetool::ziplib {

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

std::size_t TQbArchiveList::Bucket(const std::string& name)
{
    std::uint32_t h = 0;
    for (char c : platform::win::UpperAnsi(name)) {
        h = (h << 4) + static_cast<std::uint8_t>(c);
        const std::uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h % kBuckets;
}

std::int32_t TQbArchiveList::Add(std::unique_ptr<TQbArchiveItem> item)
{
    TQbArchiveItem*& head = m_heads[Bucket(item->GetFileName())];
    item->NextItem = head;
    head = item.get();
    m_items.push_back(std::move(item));
    return Count() - 1;
}

void TQbArchiveList::Unlink(TQbArchiveItem* item)
{
    TQbArchiveItem** link = &m_heads[Bucket(item->GetFileName())];
    while (*link != nullptr && *link != item)
        link = &(*link)->NextItem;
    if (*link == item)
        *link = item->NextItem;
    item->NextItem = nullptr;
}

void TQbArchiveList::DeleteAt(std::int32_t index)
{
    Unlink(Get(index));
    m_items.erase(m_items.begin() + index);
}

void TQbArchiveList::ChangeName(std::int32_t index, const std::function<void(TQbArchiveItem&)>& change)
{
    TQbArchiveItem* item = Get(index);
    Unlink(item);
    change(*item);
    TQbArchiveItem*& head = m_heads[Bucket(item->GetFileName())];
    item->NextItem = head;
    head = item;
}

std::int32_t TQbArchiveList::Find(const std::string& name) const
{
    for (const TQbArchiveItem* at = m_heads[Bucket(name)]; at != nullptr; at = at->NextItem) {
        if (!SameName(at->GetFileName(), name))
            continue;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].get() == at)
                return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool TQbArchiveList::IsActiveDupe(const std::string& name) const
{
    for (const TQbArchiveItem* at = m_heads[Bucket(name)]; at != nullptr; at = at->NextItem) {
        if (SameName(at->GetFileName(), name) && at->Action != TQbArchiveAction::aaDelete)
            return true;
    }
    return false;
}

void TQbArchiveList::Clear()
{
    m_heads.fill(nullptr);
    m_items.clear();
}

}  // namespace basetool::ziplib
