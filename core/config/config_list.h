#pragma once
// The config string list: an ordered list of text items (mostly TAB-separated fields) with five free header
// integers and a save time, stored as one ".cfg" file. It also serves as word splitter, directory lister and
// text-list reader. Items are kept in a vector; one list is used by one thread at a time (its owner locks).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The root of a registry look-up.
enum class RegistryRoot {
    LocalMachine,
};

class CConfigList
{
public:
    // Free header integers stored in the ".cfg" file; their meaning belongs to the owner of each list.
    std::int32_t INT1 = 0;
    std::int32_t INT2 = 0;
    std::int32_t INT3 = 0;
    std::int32_t INT4 = 0;
    std::int32_t INT5 = 0;

    // Seconds since 1970 of the last load or save (0 until then) and the stamp derived from it.
    std::uint32_t SaveTime() const { return m_save_time; }
    std::uint32_t Stamp() const { return m_stamp; }

    // Plain list operations. Indexes count from 0; an index out of range reads as "" and changes nothing,
    // except where a line says otherwise.
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const std::vector<std::string>& Items() const { return m_items; }
    std::vector<std::string>::const_iterator begin() const { return m_items.begin(); }
    std::vector<std::string>::const_iterator end() const { return m_items.end(); }
    void AddTail(std::string_view text) { m_items.emplace_back(text); }
    void AddHead(std::string_view text);
    std::string GetHead() const { return m_items.empty() ? std::string() : m_items.front(); }
    std::string GetTail() const { return m_items.empty() ? std::string() : m_items.back(); }
    std::string RemoveHead();  // the removed item; "" for an empty list
    std::string RemoveTail();
    void RemoveAll() { m_items.clear(); }
    // Replaces all items (for helpers that fill a plain vector of lines).
    void Assign(std::vector<std::string> items) { m_items = std::move(items); }

    std::string GetAt(int n) const;
    int GetAt(int n, std::string& out) const;  // always 1; out "" for an index out of range
    // Appends "" items until item n exists, then appends text and second to it; 0 for a negative index.
    int AppendToItem(int n, std::string_view text, std::string_view second = {});
    void SetItem(int n, std::string_view text);
    // Behind / in front of item n; an index out of range inserts at the end / at the head.
    void InsertAfterIndex(int n, std::string_view text);
    void InsertBeforeIndex(int n, std::string_view text);
    void RemoveItem(int n);
    // TAB field m of item n; "" for an empty list, a missing item or a missing field.
    std::string GetItemField(int n, int m) const;
    // First item whose TAB field m equals the text (without regard to case when ignore_case is set); the
    // whole item goes to out. -1 and "" when no item matches or the text is empty.
    int FindByColumn(std::string_view text, std::string& out, int m, int ignore_case) const;
    // All items, the separator between them.
    void Join(std::string& out, char separator) const;

    // Splitters: each empties the list first and returns the new count.
    // Cuts text + separator at every separator: empty fields are kept and the last item is always the empty
    // remainder ("a\tb" gives "a", "b", "").
    int SplitFields(std::string_view text, char separator);
    // Cuts at every separator; a piece behind the last one is added; trim drops leading and trailing blanks.
    int SplitByChar(std::string_view text, char separator, bool trim);
    // Cuts at every occurrence of the separator text; no empty item behind a separator that ends the text.
    int SplitByString(std::string_view text, std::string_view separator);
    // Blank-separated words.
    int SplitWords(std::string_view text);

    // Sorts by TAB field n: as text without regard to case, or by decimal value. Stable, with items of equal
    // keys in the reverse of their order before the sort (lists saved by earlier versions rely on it).
    void SortByColumn(int n, bool numeric);

    // Appends a popup-menu row "english\tgerman\trussian\tid\tflags".
    void AddMenuRow(std::string_view english, std::string_view german, std::string_view russian, unsigned id,
                    unsigned flags);

    // Storage. Conversion flag: above 0 each item goes from OEM to ANSI, below 0 from ANSI to OEM, 0 as is.
    // ".cfg" list files: 1 loaded or saved, 0 failed (a failed load keeps the items read so far).
    int LoadList(std::string_view name, int conversion);
    int SaveList(std::string_view name, int conversion);
    // Rewrites an old-form list file in the current form; 1 done or already current, 0 failed.
    int ConvertOldListFile(const std::string& path);
    // Text lists: ';' lines and empty lines are skipped; the separator character becomes TAB in memory.
    int LoadTextList(std::string_view name, int conversion, char separator);
    int LoadTextLines(std::string_view name, int conversion);
    void SaveTextList(std::string_view name, int conversion, char separator) const;
    // Every line of a text file as an item, or every item as a line; 0 when the file cannot be opened (a
    // failed ReadLines leaves the list as it was).
    int ReadLines(std::string_view name);
    int WriteLines(std::string_view name) const;

    // Directories.
    int ListSubdirectories(std::string_view directory);
    int ListFiles(std::string_view mask);
    void RemoveEmptyDirectories(std::string_view root) const;
    // Appends "\t," + day, month and year of the file's time + "," and, when it opens, "\t<size / 1000>K".
    int AppendFileInfo(std::string_view directory);
    // Registry: sub-key names, and "name\tvalue" for each text value of a key. This system keeps no registry,
    // so no key opens: 0 and the list as it was (modem detection lists the serial devices instead).
    int ListRegistrySubkeys(RegistryRoot key, std::string_view subkey_path);
    int ListRegistryValues(RegistryRoot key, std::string_view subkey_path);

    // The stamp stored beside a save time.
    static std::uint32_t StampOf(std::uint32_t save_time);

private:
    void SetSaveTime(std::uint32_t save_time);

    std::vector<std::string> m_items;
    std::uint32_t m_save_time = 0;
    std::uint32_t m_stamp = 0;
};

// Converts a text by a conversion flag as the list operations do.
void ConvertByFlag(std::string& text, int conversion);

}  // namespace core
