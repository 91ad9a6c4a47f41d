#pragma once
// TWWD: the tool's model of an area list file ("areas.wwd"): the whole file in memory as records of 562 bytes,
// one of them current, typed getters and setters for the fields the tool edits, and the changes of the list.
// Records stay as bytes: every byte a setter does not touch keeps the value the file held. Edits stay in memory
// until a save; the files of a record deleted with its files go at the save of the list without it.

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/area_record.h"

namespace basetool {

class BaseGuard;

using AreaBytes = std::array<std::uint8_t, core::AreaRecord::kSize>;

class TWWD
{
public:
    static constexpr std::int32_t kRecordSize = static_cast<std::int32_t>(core::AreaRecord::kSize);  // 562
    static constexpr std::int32_t kHeaderSize = 238;
    // What the tool writes for true: purge switches, and the copies-area flag.
    static constexpr std::int32_t kPurgeOn = 0x0FFFFFFE;
    static constexpr std::int32_t kCopiesOn = 0x0FFFFFFF;

    enum class SaveResult {
        NoName,  // an empty name: recounted only
        Saved,
        Failed,  // refused by the guard or not written (the box said why); the file stays as it was
    };

    explicit TWWD(BaseGuard& guard) : m_guard(guard) {}

    // 0 loaded; 1 not: a missing file (the loaded flag is cleared), a file that cannot be opened ("Cannot open
    // file"), or a size that is no multiple of 562 (its box); the list then stays as it was.
    int LoadFromFile(std::string_view path);
    // Recounts, then writes the whole list to the named file beside its old content (the old list enters the
    // four backups of "areaswwd.bck" first), synced and renamed over it.
    SaveResult SaveToFile(std::string_view name);

    void SelectRecord(int index);
    int GetCurrentIndex() const;
    int GetCount() const;
    AreaBytes ReadRecord();
    void ReplaceRecord(const AreaBytes& record);
    void AppendRecord(const AreaBytes& record);
    void DeleteRecord(int index, bool with_files);
    void Truncate(int count);
    void RecountMessages();

    // A scratch record, zero at creation, that the add commands fill.
    AreaBytes& SpareRecord() { return m_spare; }

    const std::string& GetFileName() const { return m_file_name; }
    const std::string& GetDirectory() const { return m_directory; }  // with its separator
    // The current record's ".hdr" and ".mes" files beside the list; empty for a base name that would lead out
    // of the list's folder.
    std::string GetHdrFileName();
    std::string GetMesFileName();
    bool Loaded() const { return m_loaded; }
    bool Saved() const { return m_saved; }

    std::int32_t GetIndex();
    void SetRecordSize(std::int32_t size);
    std::string GetDescription();
    void SetDescription(std::string_view text);
    std::string GetEchoTag();
    void SetEchoTag(std::string_view text);
    std::string GetBaseName();
    void SetBaseName(std::string_view text);
    // The mails not read: the count less the read ones the station keeps, never below 0.
    std::int32_t GetUnreadCount();
    std::string GetAka();
    void SetAka(std::string_view text);
    std::string GetUplink();
    void SetUplink(std::string_view text);
    std::string GetGroup();
    void SetGroup(std::string_view text);
    std::int32_t GetDaysCreate();
    void SetDaysCreate(std::int32_t days);
    std::int32_t GetDaysRecv();
    void SetDaysRecv(std::int32_t days);
    std::int32_t GetMaxMsg();
    void SetMaxMsg(std::int32_t count);
    bool GetCheckCreate();
    void SetCheckCreate(bool on);
    bool GetCheckRecv();
    void SetCheckRecv(bool on);
    bool GetCheckMax();
    void SetCheckMax(bool on);
    std::int32_t GetMessageCount();
    void SetMessageCount(std::int32_t count);
    bool GetLocalMail();
    void SetLocalMail(bool on);
    std::int32_t GetAddDays();
    void SetAddDays(std::int32_t days);
    std::int32_t GetCreationTime();
    void SetCreationTime(std::int32_t seconds);
    void SetMagicID();

    // The area name the current record's ".mes" file holds; empty when it does not exist, the record's tag for a
    // file shorter than 16 bytes, and a note that the base is held when it cannot be opened.
    std::string GetMesAreaName();
    // Findings of the current record, each a CR and a line; empty when all is well.
    std::string CheckArea();

private:
    // Re-reads the current record into the buffer (when there is one at the position).
    void Reread();
    // A setter: clears the saved flag and writes the changed buffer back over the current record; a position
    // behind the last record changes nothing.
    template <class Change> void Edit(Change&& change);
    std::int32_t GetInt(std::size_t at);
    void SetInt(std::size_t at, std::int32_t value);
    std::string GetText(std::size_t at, std::size_t n);
    void SetText(std::size_t at, std::size_t n, std::string_view text);
    std::string AreaFile(std::span<const std::uint8_t> record, const char* extension) const;
    std::size_t RecordCount() const { return m_records.size() / core::AreaRecord::kSize; }
    void ClampPosition();
    void DeleteFilesOfDroppedAreas(BaseGuard& guard);

    BaseGuard& m_guard;
    std::vector<std::uint8_t> m_records;
    std::size_t m_position = 0;
    AreaBytes m_buffer{};
    AreaBytes m_spare{};
    std::string m_file_name;
    std::string m_directory;
    bool m_loaded = false;
    bool m_saved = false;
    // Base names of records deleted with their files, whose files go when the list without them is saved.
    std::set<std::string> m_files_to_delete;
};

}  // namespace basetool
