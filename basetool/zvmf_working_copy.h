#pragma once
// The archive editor's working copy: the open archive's "base.vmf" as the file "vesktool.vmf" in the tool's
// temporary folder, with the index of its records' offsets. The index takes a record only when its header and
// its whole text lie inside the file; the first that does not ends the index with the rows before it kept. Every
// change works on the file: appends go to its end, a delete writes the kept records beside it and renames over.

#include <cstdint>
#include <string>
#include <vector>

#include "basetool/vmf_record.h"
#include "platform/win/file.h"

namespace basetool {

class TMSGBuffer;

// A row of the list, texts as stored.
struct ZvmfRow
{
    int number = 0;
    char status = ' ';
    std::string from, to, subject;
};

struct ZvmfRecord
{
    VmfHeader header{};
    std::string text;  // as stored (OEM), its text length bytes
};

class ZvmfWorkingCopy
{
public:
    static constexpr const char* kFileName = "vesktool.vmf";
    static constexpr const char* kDeleteFileName = "vesktool.tempzvmf";

    ZvmfWorkingCopy() = default;
    ~ZvmfWorkingCopy();
    ZvmfWorkingCopy(const ZvmfWorkingCopy&) = delete;
    ZvmfWorkingCopy& operator=(const ZvmfWorkingCopy&) = delete;

    // Makes the file anew, empty, in the temporary folder; false when it cannot be made.
    [[nodiscard]] bool Create();
    // Closes the file and deletes it; the index is emptied.
    void Release();
    bool IsOpen() const { return !m_path.empty(); }
    // Closes the file for the archive steps, which open it by its name, and opens it again after them.
    void Suspend();
    [[nodiscard]] bool Resume();
    const std::string& Path() const { return m_path; }
    std::int64_t Size() const;

    // Reads the whole file again into the index. `whole` is false when a record did not fit (the rows before it
    // are listed).
    struct Index
    {
        std::vector<ZvmfRow> rows;
        bool whole = true;
    };
    Index LoadIndex();
    int Count() const { return static_cast<int>(m_offsets.size()); }
    // The offset of a row's record; -1 for a row the index does not hold.
    std::int64_t GetRecordOffset(int row) const;
    [[nodiscard]] bool ReadRecord(int row, ZvmfRecord& out);

    // The whole file's bytes (another archive's extracted "base.vmf") at the end.
    [[nodiscard]] bool AppendFile(const std::string& path);
    // The whole message buffer at the end.
    [[nodiscard]] bool AppendBuffer(TMSGBuffer& buffer);
    // The records of rows first to last into the buffer, after it was emptied.
    [[nodiscard]] bool CopyToBuffer(TMSGBuffer& buffer, int first, int last);
    // Every record outside rows first to last, in order, becomes the whole file.
    [[nodiscard]] bool DeleteRows(int first, int last);

private:
    [[nodiscard]] bool OpenFile(platform::win::FileDisposition disposition);

    platform::win::File m_file;
    std::string m_path;
    std::vector<std::int64_t> m_offsets;
};

}  // namespace basetool
