#pragma once
// The entries of an archive in order (the central directory's, new ones appended) and indexed by name in 1,021
// hash buckets, each a chain linked through the items. Every item of the list is in the chain of its name.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basetool/ziplib/archive_item.h"

namespace basetool::ziplib {

class TQbArchiveList
{
public:
    static constexpr std::size_t kBuckets = 1021;

    // Links the item at the head of its bucket's chain and appends it; the list keeps it until DeleteAt.
    std::int32_t Add(std::unique_ptr<TQbArchiveItem> item);
    // Unlinks the item at the index from its chain, frees it and removes it from the order.
    void DeleteAt(std::int32_t index);
    // The item first in the name's chain whose name equals it ignoring ASCII case, as a list index; -1 if none.
    std::int32_t Find(const std::string& name) const;
    // Renames the item at the index through change, which sets its name; it moves to the new name's chain.
    void ChangeName(std::int32_t index, const std::function<void(TQbArchiveItem&)>& change);
    // An item of that name not marked for deletion.
    bool IsActiveDupe(const std::string& name) const;
    void Clear();
    TQbArchiveItem* Get(std::int32_t index) const { return m_items[static_cast<std::size_t>(index)].get(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }

    // The bucket of a name: a shift-and-fold hash of its upper-case bytes, modulo 1,021.
    static std::size_t Bucket(const std::string& name);

private:
    void Unlink(TQbArchiveItem* item);

    std::vector<std::unique_ptr<TQbArchiveItem>> m_items;
    std::array<TQbArchiveItem*, kBuckets> m_heads{};
};

}  // namespace basetool::ziplib
