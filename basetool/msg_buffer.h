#pragma once
// The tool's message clipboard: a file of vmf records (vmf_record.h) in its private temporary folder, through
// which the header editor and the archive editor copy and paste mails. One buffer for the whole run; its records
// survive a run that did not end normally and are offered again at the next start (the last one cut off when a
// crash left it incomplete). A second tool running at the same time gets a buffer file of its own.

#include <cstdint>
#include <string>

#include "basetool/tool_stream.h"
#include "basetool/vmf_record.h"
#include "platform/win/file.h"

namespace basetool {

class TMSGBuffer
{
public:
    static constexpr const char* kFileName = "vesktool.tempbuf";

    TMSGBuffer() = default;
    TMSGBuffer(const TMSGBuffer&) = delete;
    TMSGBuffer& operator=(const TMSGBuffer&) = delete;

    // Opens the buffer file in the temporary folder (GetTempDir). Records a former run left are counted and kept,
    // and the user is told so; false, after the box "Cannot create file", when the file cannot be made.
    [[nodiscard]] bool Create();
    // Closes and deletes the buffer file.
    void Destroy();
    // Closes the buffer file and keeps it for the next run, unless it holds no record.
    void Keep();

    int GetCount() const { return m_count; }
    int Current() const { return m_current; }
    const std::string& FileName() const { return m_name; }

    // Positions on record index; an index outside 0 .. count - 1 does nothing.
    void Select(int index);
    // The selected record's header as a text prefix (VmfToMesHeader).
    [[nodiscard]] bool ReadHeader(MesPrefix& prefix);
    // Copies the selected record's text to the destination at its position.
    [[nodiscard]] bool CopyText(ToolStream& destination);
    // Empties the buffer.
    [[nodiscard]] bool Clear();
    // Appends a record: the header (converted from a text prefix, or as it is), then text length bytes from the
    // source's position. A source with fewer bytes leaves the buffer as it was, after the box "Stream read error".
    [[nodiscard]] bool AddMes(const MesPrefix& prefix, ToolStream& source);
    [[nodiscard]] bool AddVmf(const VmfHeader& header, ToolStream& source);
    // The whole buffer file to the destination.
    [[nodiscard]] bool CopyAll(ToolStream& destination);

private:
    [[nodiscard]] bool OpenFile(platform::win::FileDisposition disposition);
    void CountRecords();
    // The length of the text behind the header at the offset, when it is a whole record of the file.
    bool RecordAt(std::int64_t offset, VmfHeader& header, std::int64_t& text_length);

    platform::win::File m_file;
    std::string m_name;
    int m_count = 0;
    int m_current = 0;
    std::int64_t m_position = 0;
    VmfHeader m_header{};
};

}  // namespace basetool
