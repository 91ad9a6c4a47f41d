#include "basetool/ziplib/string_resource.h"

#include <map>
#include <mutex>
#include <tuple>

#include "basetool/ziplib/message_tables.h"
#include "platform/win/code_page.h"

namespace basetool::ziplib {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kEntrySize = 12;

struct ResourceKey
{
    ModuleHandle module;
    std::string name;
    int type;
    bool operator<(const ResourceKey& o) const
    {
        return std::tie(module, name, type) < std::tie(o.module, o.name, o.type);
    }
};

std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::map<ResourceKey, std::span<const std::uint8_t>>& Registry()
{
    static std::map<ResourceKey, std::span<const std::uint8_t>> registry;
    return registry;
}

std::uint32_t U32At(std::span<const std::uint8_t> d, std::size_t at)
{
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// A message of the loader's own table; its own texts cannot fail to load.
[[noreturn]] void RaiseLoader(std::int32_t id, std::string_view name)
{
    throw EQbsStringResourceError(QbFormat(QbsrmgrText(id), {std::string(name)}));
}

}  // namespace

std::span<const std::uint8_t> FindResource(ModuleHandle module, std::string_view name, int type)
{
    RegisterProgramTables();
    std::lock_guard<std::mutex> guard(RegistryLock());
    const auto it = Registry().find(ResourceKey{module, std::string(name), type});
    return it == Registry().end() ? std::span<const std::uint8_t>{} : it->second;
}

void RegisterResource(ModuleHandle module, std::string name, int type, std::span<const std::uint8_t> bytes)
{
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry()[ResourceKey{module, std::move(name), type}] = bytes;
}

TQbStringResource::TQbStringResource(ModuleHandle module, std::string_view name)
{
    Open(module, name);
}

void TQbStringResource::Open(ModuleHandle module, std::string_view name)
{
    Close();
    std::span<const std::uint8_t> data = FindResource(module, name, kRawDataResource);
    if (data.empty() && module != kMainModule)
        data = FindResource(kMainModule, name, kRawDataResource);
    if (data.empty())
        RaiseLoader(3, name);
    // The layout is checked whole here, so that a lookup never reads outside the resource.
    bool sound = data.size() >= kHeaderSize && data[0] == 'S' && data[1] == 'T' && data[2] == 'R' && data[3] == '0';
    if (sound) {
        const std::uint64_t count = U32At(data, 4);
        sound = count <= (data.size() - kHeaderSize) / kEntrySize;
        for (std::uint64_t i = 0; sound && i < count; ++i) {
            const std::size_t at = kHeaderSize + static_cast<std::size_t>(i) * kEntrySize;
            const std::uint64_t offset = U32At(data, at + 4);
            const std::uint64_t units = U32At(data, at + 8);
            sound = offset + units * 2 <= data.size();
        }
    }
    if (!sound)
        RaiseLoader(5, name);
    m_data = data;
}

void TQbStringResource::Close()
{
    m_data = {};
}

bool TQbStringResource::FindText(std::int32_t id, std::u16string& units) const
{
    if (m_data.empty())
        return false;
    std::size_t low = 0;
    std::size_t high = U32At(m_data, 4);
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const std::size_t at = kHeaderSize + mid * kEntrySize;
        const auto entry_id = static_cast<std::int32_t>(U32At(m_data, at));
        if (entry_id == id) {
            const std::size_t offset = U32At(m_data, at + 4);
            const std::size_t count = U32At(m_data, at + 8);
            units.resize(count);
            for (std::size_t k = 0; k < count; ++k)
                units[k] = static_cast<char16_t>(m_data[offset + 2 * k] | (m_data[offset + 2 * k + 1] << 8));
            return true;
        }
        if (entry_id < id)
            low = mid + 1;
        else
            high = mid;
    }
    return false;
}

namespace {

std::string ToAnsi(std::u16string_view units)
{
    const platform::win::CodePage ansi = platform::win::CurrentCodePages().ansi;
    std::string out;
    out.reserve(units.size());
    for (char16_t u : units)
        out.push_back(static_cast<char>(platform::win::UnicodeToByte(u, ansi)));
    return out;
}

}  // namespace

std::string TQbStringResource::GetText(std::int32_t id) const
{
    std::u16string units;
    if (!FindText(id, units))
        return {};
    return ToAnsi(units);
}

char* TQbStringResource::GetText(std::int32_t id, char* buffer, std::size_t size) const
{
    if (size == 0)
        return buffer;
    std::u16string units;
    if (!FindText(id, units))
        units.clear();
    std::string text = ToAnsi(units);
    while (text.size() > size - 1 && !units.empty()) {
        units.pop_back();
        text = ToAnsi(units);
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

}  // namespace basetool::ziplib
