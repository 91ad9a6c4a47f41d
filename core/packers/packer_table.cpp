#include "core/packers/packer_table.h"

#include "core/address/address_text.h"
#include "core/config/tab_fields.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "core/util/hex_number.h"
#include "platform/win/code_page.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace core {

namespace {

// The archivers of the Linux system that do the jobs of the original DOS packers; the names and signatures
// are those stored tables and peers know. The mask in "%p" of a pack command stands for the packets to pack.
constexpr std::array<const char*, kBuiltinPackers> kDefaultLines = {
    "PKZIP\tzip -j -m %f %p\tunzip -o -j %f -d %p\t50\t4B",
    "RAR\trar m -ep %f %p\tunrar-free -x --extract-no-paths %f %p\t52\t61\t72\t21\t1A\t07\t00",
    "ARJ\tarj m -y %f %p\tarj e -y %f %p\t60\tEA",
    "LHARC\tjlha m %f %p\tlhasa -efiw=%p %f\t\t\t2D\t6C\t68",
    "LIM\tlim a %f -d%p\tlim e -y %f -d%p\t4C\t4D\t1A\t08\t00\t10\t10\t00\t80",
    "ARC-I\tarc m %f %p\tarc eo %f %p/*.*\t1A\t08",
    "ARC-II\tarc m %f %p\tarc eo %f %p/*.*\t1A\t09",
    "ARC-III\tarc m %f %p\tarc eo %f %p/*.*\t1A\t0B",
    "PKPAK\tarc m %f %p\tarc eo %f %p/*.*\t1A\t0B",
    "SQEEZE\tsqz m %f %p\tsqz e %f %p/ *.*\t48\t4C\t53\t51\t5A",
};

std::mutex g_table_lock;
PackerRows g_table;

// TAB field n of a line; empty when the line has fewer fields.
std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)GetField(line, n, field);
    return field;
}

// The low byte of the hexadecimal number at the start of the field (as "%x" reads it); 0 when none.
std::uint8_t HexByte(std::string_view field)
{
    std::uint32_t value = 0;
    return ScanHex(field, value) ? static_cast<std::uint8_t>(value & 0xFF) : 0;
}

}  // namespace

const std::array<const char*, kBuiltinPackers>& DefaultPackerLines()
{
    return kDefaultLines;
}

void SetPackerEntry(PackerEntry& entry, std::string_view line)
{
    entry.name = Field(line, 0).substr(0, kMaxPackerName);
    entry.packCommand = Field(line, 1).substr(0, kMaxPackerCommand);
    entry.unpackCommand = Field(line, 2).substr(0, kMaxPackerCommand);
    for (std::size_t i = 0; i < kSignatureBytes; ++i) {
        const std::string field = Field(line, static_cast<int>(3 + i));
        entry.signature[i] = field.empty() ? kAnySignatureByte : HexByte(field);
    }
}

std::string PackerLine(const PackerEntry& entry)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string line = entry.name + "\t" + entry.packCommand + "\t" + entry.unpackCommand;
    for (const std::uint8_t byte : entry.signature) {
        line += '\t';
        if (byte != kAnySignatureByte) {
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        }
    }
    return line;
}

void LoadPackerTable(PackerRows& rows, const std::vector<std::string>& section_values, bool defaults)
{
    rows = PackerRows{};
    if (section_values.empty() || defaults) {
        for (int row = 0; row < kBuiltinPackers; ++row)
            SetPackerEntry(rows[static_cast<std::size_t>(row)], kDefaultLines[static_cast<std::size_t>(row)]);
        return;
    }
    std::size_t row = 0;
    for (const std::string& value : section_values) {
        if (row >= rows.size())
            break;
        std::string line = value;
        for (char& c : line) {
            if (c == ';')
                c = '\t';
        }
        SetPackerEntry(rows[row++], line);
    }
}

int MatchPackerSignature(const PackerRows& rows, std::span<const std::uint8_t> head)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const PackerEntry& entry = rows[row];
        if (entry.name.empty())
            break;  // the table ends at its first row without a name
        bool match = true;
        for (std::size_t i = 0; i < kSignatureBytes && match; ++i) {
            const std::uint8_t want = entry.signature[i];
            if (want != kAnySignatureByte)
                match = i < head.size() && head[i] == want;
        }
        if (match)
            return static_cast<int>(row);
    }
    return -1;
}

int FindPackerRow(const PackerRows& rows, std::string_view name)
{
    if (name.empty())
        return -1;
    for (std::size_t row = 0; row < rows.size() && !rows[row].name.empty(); ++row) {
        if (platform::win::EqualsNoCaseAnsi(rows[row].name, name))
            return static_cast<int>(row);
    }
    return -1;
}

int BossPackerRow(const PackerRows& rows, std::string_view address)
{
    int want[4] = {};
    if (ParseAddress(address, want[0], want[1], &want[2], &want[3]) < 2)
        return -1;
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n) {
        int have[4] = {};
        if (ParseAddress(BossLineField(line, kBossAddress), have[0], have[1], &have[2], &have[3]) < 2)
            continue;
        if (std::equal(std::begin(want), std::end(want), std::begin(have)))
            return FindPackerRow(rows, BossLineField(line, kBossPacker));
    }
    return -1;
}

void SetPackerEntry(int row, std::string_view line)
{
    if (row < 0 || row >= kPackerRows)
        return;
    const std::lock_guard lock(g_table_lock);
    SetPackerEntry(g_table[static_cast<std::size_t>(row)], line);
}

PackerRows PackerTable()
{
    const std::lock_guard lock(g_table_lock);
    return g_table;
}

}  // namespace core

namespace core {

namespace {

// Room for twenty full rows with their keys; the whole section is read so that a long table is never cut.
constexpr std::size_t kPackerSectionBuffer = 64 * 1024;

// The values of a section block ("key=value" entries, each ended by a NUL), in file order.
std::vector<std::string> SectionValues(std::string_view block)
{
    std::vector<std::string> values;
    while (!block.empty() && block.front() != '\0') {
        const std::size_t end = block.find('\0');
        const std::string_view entry = block.substr(0, end);
        const std::size_t eq = entry.find('=');
        values.emplace_back(eq == std::string_view::npos ? std::string_view{} : entry.substr(eq + 1));
        if (end == std::string_view::npos)
            break;
        block.remove_prefix(end + 1);
    }
    return values;
}

}  // namespace

void LoadPackerTable(bool defaults)
{
    const std::string block = ProfileGetSectionText(ProfileSection::Packers, kPackerSectionBuffer);
    PackerRows rows;
    LoadPackerTable(rows, SectionValues(block), defaults);
    const std::lock_guard lock(g_table_lock);
    g_table = rows;
}

}  // namespace core
