#pragma once
// Helper classes of the component base: the elapsed-time timer, the attribute filter of the compressor's file
// gathering, and the two header lists (selected entries of an extraction, entries of a compression).

#include <cstdint>
#include <memory>
#include <vector>

namespace archive {

class TarxTimer
{
public:
    void Start();
    void Stop();
    void Pause();
    void Resume();
    float ElapsedTime() const { return m_elapsed; }

private:
    std::uint32_t m_start = 0;
    std::uint32_t m_stop = 0;
    std::uint32_t m_pause = 0;
    float m_elapsed = 0;
};

class TarxFileAttr
{
public:
    TarxFileAttr();
    void Assign(const TarxFileAttr& other);

    std::uint32_t ftFileAttr() const { return m_mask; }
    void SetFileAttr(std::uint32_t value);
    bool ftArchive() const { return m_archive; }
    bool ftHidden() const { return m_hidden; }
    bool ftReadOnly() const { return m_read_only; }
    bool ftSysFile() const { return m_sys_file; }
    bool ftCompressed() const { return true; }
    bool ftVolumeID() const { return m_volume_id; }
    bool ftDirectory() const { return m_directory; }
    bool ftTemporary() const { return false; }
    bool ftAnyFile() const { return m_any_file; }
    bool ftZeroAttr() const { return m_zero_attr; }

    enum class Flag { Archive, Hidden, ReadOnly, SysFile, Compressed, VolumeID, Directory, Temporary, ZeroAttr };
    void SetFlag(Flag flag, bool value);
    void SetAnyFile(bool value);

private:
    void Recompute();

    std::uint32_t m_mask = 47;
    bool m_archive = true;
    bool m_hidden = true;
    bool m_read_only = true;
    bool m_sys_file = true;
    bool m_volume_id = true;
    bool m_directory = false;
    bool m_any_file = false;
    bool m_zero_attr = true;
};

// One selected entry: attribute word, volume (disk) number, offset of its header; optionally a copy of its
// directory header.
struct TUnBaseHeaderRecord
{
    std::uint32_t attributes = 0;
    std::uint32_t volume = 0;
    std::uint32_t offset = 0;
};

class TUnBaseHeaderObj
{
public:
    static constexpr std::size_t kRecordSize = 12;
    bool Add(const TUnBaseHeaderRecord& record, const std::uint8_t* data, std::uint16_t data_length);
    const TUnBaseHeaderRecord& Get(std::size_t n) const { return m_records[n]; }
    const std::vector<std::uint8_t>& Data(std::size_t n) const { return m_data[n]; }
    std::size_t Count() const { return m_records.size(); }
    void Clear();

private:
    std::vector<TUnBaseHeaderRecord> m_records;
    std::vector<std::vector<std::uint8_t>> m_data;
};

// The compressor's entry list: records of one fixed size per archive type.
class TCompBaseHeaderObj
{
public:
    explicit TCompBaseHeaderObj(std::size_t record_size) : m_record_size(record_size) {}
    void Add(const std::uint8_t* record);
    std::size_t RecordSize() const { return m_record_size; }
    std::size_t Count() const { return m_records.size(); }
    std::vector<std::uint8_t>& Get(std::size_t n) { return m_records[n]; }

private:
    std::size_t m_record_size;
    std::vector<std::vector<std::uint8_t>> m_records;
};

}  // namespace archive
