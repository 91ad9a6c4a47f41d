#include "mailproc/nodelist/node_lookup.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "mailproc/nodelist/address_book_nodes.h"
#include "mailproc/nodelist/node_records.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_text.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr const char* kAddressBookFile = "Adrbook.cfg";
constexpr std::size_t kMaxWordResults = 2000;
constexpr std::size_t kMaxWordLine = 1022;
// Name-index entries read at once by the sequential searches.
constexpr std::size_t kBlockEntries = 200;

std::vector<std::string> AddressBookLines()
{
    core::CConfigList book;
    (void)book.LoadList(kAddressBookFile, 0);  // a missing book is an empty one
    return book.Items();
}

std::size_t Capacity(int count)
{
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

int Finish(int& count, const std::vector<core::NodeInfo>& results)
{
    count = static_cast<int>(results.size());
    return results.empty() ? 0 : 1;
}

int Fail(int& count, std::vector<core::NodeInfo>& results)
{
    results.clear();
    count = 0;
    return 0;
}

// "E_WRONGNODEL", unless the user switched the reminder off. Never shown while the index lock is held.
void ReportWrongIndex()
{
    if (core::ProfileGetInt(core::ProfileSection::Common, "NoNLReminder", 0) == 0)
        (void)core::ShowMessage("E_WRONGNODEL");
}

pw::CodePage Oem()
{
    return pw::CurrentCodePages().oem;
}

// One index file of fixed-size records, read a record at a time.
template <std::size_t Size> class RecordFile
{
public:
    enum class State { Missing, Damaged, Open };

    State Open(const char* name)
    {
        pw::OpenMode mode;
        mode.access = pw::FileAccess::Read;
        if (m_file.Open(NodelistFilePath(name), mode) != pw::FileError::None)
            return State::Missing;
        const std::int64_t size = m_file.Size();
        if (size < 0 || size % static_cast<std::int64_t>(Size) != 0)
            return State::Damaged;
        m_count = static_cast<std::size_t>(size) / Size;
        return State::Open;
    }
    std::size_t Count() const { return m_count; }
    bool Read(std::size_t index, std::array<std::uint8_t, Size>& out)
    {
        std::size_t done = 0;
        return m_file.ReadAt(static_cast<std::uint64_t>(index) * Size, out.data(), Size, done) == pw::FileError::None &&
               done == Size;
    }
    // count records from index on into out (as many as are there).
    std::size_t ReadBlock(std::size_t index, std::size_t count, std::vector<std::uint8_t>& out)
    {
        out.resize(count * Size);
        std::size_t done = 0;
        if (m_file.ReadAt(static_cast<std::uint64_t>(index) * Size, out.data(), out.size(), done) !=
            pw::FileError::None)
            done = 0;
        return done / Size;
    }

private:
    pw::File m_file;
    std::size_t m_count = 0;
};

using AddressIndex = RecordFile<kIndexEntrySize>;
using NameIndex = RecordFile<kNameEntrySize>;

std::span<const std::uint8_t, kNameEntrySize> NameRecord(const std::uint8_t* at)
{
    return std::span<const std::uint8_t, kNameEntrySize>(at, kNameEntrySize);
}

// The name against the prefix over the prefix's length, without regard to case.
int ComparePrefix(std::string_view name, std::string_view prefix)
{
    return pw::CompareNoCase(name.substr(0, prefix.size()), prefix, Oem());
}

bool ContainsAll(const std::string& upper, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& w) { return upper.find(w) != std::string::npos; });
}

// The words of a query, cut at blanks, TABs, CRs and LFs.
std::vector<std::string> QueryWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < text.size()) {
        p = text.find_first_not_of(" \t\r\n", p);
        if (p == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", p), text.size());
        words.emplace_back(text.substr(p, end - p));
        p = end;
    }
    return words;
}

// What reading an index file under the lock came to; the message for a damaged index is shown after the lock is
// given back.
enum class IndexRead { Done, Missing, Damaged, NoMemory };

template <class Index> IndexRead OpenIndex(Index& index, const char* name)
{
    switch (index.Open(name)) {
    case Index::State::Missing: return IndexRead::Missing;
    case Index::State::Damaged: return IndexRead::Damaged;
    case Index::State::Open: break;
    }
    return IndexRead::Done;
}

int Answer(IndexRead read, int& count, std::vector<core::NodeInfo>& results)
{
    if (read == IndexRead::Done)
        return Finish(count, results);
    if (read == IndexRead::Damaged)
        ReportWrongIndex();
    if (read == IndexRead::NoMemory)
        (void)core::ShowMessage("E_MEM_OUT");
    return Fail(count, results);
}

NodeAddress KeyOf(int zone, int net, int node, int point)
{
    return {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
            static_cast<std::uint16_t>(point)};
}

// The entry of the address in the address index: Done with found set when it is there.
IndexRead SearchAddress(const NodeAddress& key, bool& found, core::NodeInfo& out)
{
    const NodelistIndexGuard lock(NodelistIndexLock());
    AddressIndex index;
    if (const IndexRead read = OpenIndex(index, kAddressIndexFile); read != IndexRead::Done)
        return read;
    IndexEntryBytes bytes;
    std::size_t lo = 0, hi = index.Count();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (!index.Read(mid, bytes))
            return IndexRead::Missing;
        const NodeIndexEntry entry = DecodeIndexEntry(bytes);
        if (entry.address < key) {
            lo = mid + 1;
        } else if (key < entry.address) {
            hi = mid;
        } else {
            found = true;
            if (const auto directory = CurrentNodelistDirectory())
                (void)ReadNodeInfoFromList(*directory, entry.address, entry.offset, entry.list, out);
            return IndexRead::Done;
        }
    }
    return IndexRead::Done;
}

// The entries of the name index that begin with the prefix, appended to results up to the capacity; matched
// tells whether any entry begins with it.
IndexRead SearchNamePrefix(std::string_view prefix, std::size_t capacity, std::vector<core::NodeInfo>& results,
                           bool& matched)
{
    const NodelistIndexGuard lock(NodelistIndexLock());
    NameIndex index;
    if (const IndexRead read = OpenIndex(index, kNameIndexFile); read != IndexRead::Done)
        return read;
    const auto directory = CurrentNodelistDirectory();
    if (!directory)
        return IndexRead::Missing;
    NameEntryBytes bytes;
    std::size_t lo = 0, hi = index.Count();
    std::size_t hit = index.Count();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (!index.Read(mid, bytes))
            return IndexRead::Missing;
        const int c = ComparePrefix(NameOfEntry(bytes), prefix);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid;
        } else {
            hit = mid;
            break;
        }
    }
    if (hit == index.Count())
        return IndexRead::Done;
    matched = true;
    std::size_t first = hit;
    while (first > 0 && index.Read(first - 1, bytes) && ComparePrefix(NameOfEntry(bytes), prefix) == 0)
        --first;
    for (std::size_t i = first; i < index.Count() && results.size() < capacity; ++i) {
        if (!index.Read(i, bytes) || ComparePrefix(NameOfEntry(bytes), prefix) != 0)
            break;
        core::NodeInfo info;
        (void)FillNodeInfo(*directory, DecodeNameEntry(bytes), info);
        results.push_back(std::move(info));
    }
    return IndexRead::Done;
}

// Every entry of the name index whose upper-cased name contains the text, in file order, up to the capacity.
IndexRead SearchNameSubstring(const std::string& upper_text, std::size_t capacity, std::vector<core::NodeInfo>& results)
{
    const NodelistIndexGuard lock(NodelistIndexLock());
    NameIndex index;
    if (const IndexRead read = OpenIndex(index, kNameIndexFile); read != IndexRead::Done)
        return read;
    const auto directory = CurrentNodelistDirectory();
    if (!directory)
        return IndexRead::Missing;
    std::vector<std::uint8_t> block;
    for (std::size_t at = 0; at < index.Count() && results.size() < capacity; at += kBlockEntries) {
        const std::size_t got = index.ReadBlock(at, kBlockEntries, block);
        for (std::size_t i = 0; i < got && results.size() < capacity; ++i) {
            const auto record = NameRecord(block.data() + i * kNameEntrySize);
            if (pw::UpperCase(NameOfEntry(record), Oem()).find(upper_text) == std::string::npos)
                continue;
            core::NodeInfo info;
            (void)FillNodeInfo(*directory, DecodeNameEntry(record), info);
            results.push_back(std::move(info));
        }
        if (got < kBlockEntries)
            break;
    }
    return IndexRead::Done;
}

// A nodelist line that holds every word: its list and the byte offset of the line.
struct LineHit
{
    std::uint16_t list = 0;
    std::int32_t offset = 0;
    auto operator<=>(const LineHit&) const = default;
};

// The lines of every compiled list that hold every word, at most limit of them.
std::vector<LineHit> SearchListLines(const NodelistDirectory& directory, const std::vector<std::string>& words,
                                     std::size_t limit)
{
    std::vector<LineHit> hits;
    std::string line;
    for (std::size_t list = 1; list < directory.size() && hits.size() < limit; ++list) {
        NodelistTextReader reader;
        if (reader.Open(directory[list].path) != pw::FileError::None)
            continue;
        std::int64_t offset = 0;
        while (hits.size() < limit && reader.ReadLine(line, kMaxWordLine, offset)) {
            if (!line.empty() && line.front() == ';')
                continue;
            std::replace(line.begin(), line.end(), '_', ' ');
            if (offset <= INT32_MAX && ContainsAll(pw::UpperCase(line, Oem()), words))
                hits.push_back({static_cast<std::uint16_t>(list), static_cast<std::int32_t>(offset)});
        }
    }
    return hits;
}

// The systems of the lines: the name-index entries that point to them, in the order of the lines.
IndexRead SearchWords(const std::vector<std::string>& words, std::size_t limit, std::vector<core::NodeInfo>& results)
{
    const NodelistIndexGuard lock(NodelistIndexLock());
    const auto directory = CurrentNodelistDirectory();
    if (!directory)
        return IndexRead::Missing;
    const std::vector<LineHit> hits = SearchListLines(*directory, words, limit);
    if (hits.empty())
        return IndexRead::Done;
    NameIndex index;
    if (const IndexRead read = OpenIndex(index, kNameIndexFile); read != IndexRead::Done)
        return read;
    // Only the (list, offset, record number) of each entry is held, sorted to find the lines' entries.
    struct Triple
    {
        LineHit line;
        std::uint32_t record = 0;
    };
    std::vector<Triple> triples;
    try {
        triples.reserve(std::min(index.Count(), kMaxIndexEntries));
    } catch (const std::bad_alloc&) {
        return IndexRead::NoMemory;
    }
    std::vector<std::uint8_t> block;
    for (std::size_t at = 0; at < index.Count() && triples.size() < kMaxIndexEntries; at += kBlockEntries) {
        const std::size_t got = index.ReadBlock(at, kBlockEntries, block);
        for (std::size_t i = 0; i < got && triples.size() < kMaxIndexEntries; ++i) {
            const NodeNameEntry entry = DecodeNameEntry(NameRecord(block.data() + i * kNameEntrySize));
            triples.push_back({{entry.list, entry.offset}, static_cast<std::uint32_t>(at + i)});
        }
        if (got < kBlockEntries)
            break;
    }
    std::sort(triples.begin(), triples.end(), [](const Triple& a, const Triple& b) { return a.line < b.line; });
    NameEntryBytes bytes;
    for (const LineHit& hit : hits) {
        const auto found = std::lower_bound(triples.begin(), triples.end(), hit,
                                            [](const Triple& t, const LineHit& h) { return t.line < h; });
        if (found == triples.end() || found->line != hit || !index.Read(found->record, bytes))
            continue;
        core::NodeInfo info;
        (void)FillNodeInfo(*directory, DecodeNameEntry(bytes), info);
        results.push_back(std::move(info));
    }
    return IndexRead::Done;
}

}  // namespace

int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out)
{
    out = core::NodeInfo{};
    bool found = false;
    const IndexRead read =
        LoadNodelistDirectory() ? SearchAddress(KeyOf(zone, net, node, point), found, out) : IndexRead::Damaged;
    if (read == IndexRead::Damaged)
        ReportWrongIndex();
    if (read != IndexRead::Done)
        return 0;
    if (found)
        return 1;
    return FindAddressBookNode(AddressBookLines(), zone, net, node, point, core::UiLanguage() == core::kLangRussian,
                               out)
               ? 1
               : 0;
}

int FindNodesByName(std::string_view prefix, int& count, std::vector<core::NodeInfo>& results)
{
    const std::size_t capacity = Capacity(count);
    Fail(count, results);
    if (!LoadNodelistDirectory()) {
        ReportWrongIndex();
        return 0;
    }
    AddressBookByPrefix(AddressBookLines(), prefix, capacity, results);
    bool matched = false;
    const IndexRead read = SearchNamePrefix(prefix, capacity, results, matched);
    // Sorted with the nodelist's entries; the address book's alone keep their order.
    if (read == IndexRead::Done && matched)
        SortNodeRecords(results);
    return Answer(read, count, results);
}

int FindNodesBySubstring(std::string_view text, int& count, std::vector<core::NodeInfo>& results)
{
    const std::size_t capacity = Capacity(count);
    Fail(count, results);
    const std::string want = pw::UpperCase(text, Oem());
    if (!LoadNodelistDirectory())
        return 0;
    AddressBookBySubstring(AddressBookLines(), want, capacity, results);
    const IndexRead read = SearchNameSubstring(want, capacity, results);
    if (read == IndexRead::Done)
        SortNodeRecords(results);
    return Answer(read, count, results);
}

int FindNodesByWords(std::string_view query, int& count, std::vector<core::NodeInfo>& results)
{
    const std::size_t limit = std::min(Capacity(count), kMaxWordResults);
    Fail(count, results);
    const std::string upper = pw::UpperCase(query, Oem());
    AddressBookByWords(AddressBookLines(), upper, limit, results);
    if (!LoadNodelistDirectory())
        return Finish(count, results);
    const std::vector<std::string> words = QueryWords(upper);
    const IndexRead read = SearchWords(words, limit - results.size(), results);
    return Answer(read, count, results);
}

}  // namespace mailproc
