#pragma once
// The cabinet extractor: `TUnCABInterface` holds what the cabinet library needs (its context, its error
// record and the file handler its I/O goes through); `TUnCab` (archive type atCab) answers the library's
// notifications and runs, per cabinet of a set, a pass that only counts and one that extracts. The library is
// platform/arclibs/cabinet_api.h, bound by name when the archive library loads. Its failures are reported as
// the library's messages, never shown in a box.

#include <cstdint>
#include <exception>
#include <string>

#include "archive/components/un_base.h"
#include "archive/formats/cab/cabinet_file_handler.h"
#include "platform/arclibs/cabinet_api.h"

namespace archive {

class TUnCABInterface : public TUnBase
{
public:
    TUnCABInterface() = default;
    ~TUnCABInterface() override;
    TUnCABInterface(const TUnCABInterface&) = delete;
    TUnCABInterface& operator=(const TUnCABInterface&) = delete;

    // The library was found with all its calls when the archive library loaded.
    static bool Loaded();

protected:
    // The library's context, made on first use; a failure raises its message.
    void* Context();
    // The error record as one of the library's messages.
    ArcMsg RecordMessage() const;

    void* m_context = nullptr;
    VeskCabErrorRecord m_error;
    TStreamCabinetFileHandler m_handler;
};

class TUnCab final : public TUnCABInterface
{
public:
    TUnCab();
    ~TUnCab() override;

    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    bool IsCabinet(const std::string& name);
    void CopyPass(const std::string& name, bool counting);
    std::intptr_t Notify(std::int32_t type, VeskCabNotification& n);
    std::intptr_t CopyFile(VeskCabNotification& n);
    std::intptr_t CloseFileInfo();
    std::intptr_t NextCabinet(VeskCabNotification& n);
    std::uint32_t OnWrite(const void* buffer, std::uint32_t count);
    void AbandonOutput();
    std::string EntryNameOf(const VeskCabNotification& n) const;

    static std::intptr_t NotifyProc(std::int32_t type, VeskCabNotification* n);
    static std::intptr_t OpenProc(const char* name, std::int32_t flags, std::int32_t mode);
    static std::uint32_t ReadProc(std::intptr_t handle, void* buffer, std::uint32_t count);
    static std::uint32_t WriteProc(std::intptr_t handle, const void* buffer, std::uint32_t count);
    static std::int32_t CloseProc(std::intptr_t handle);
    static std::int64_t SeekProc(std::intptr_t handle, std::int64_t distance, std::int32_t origin);
    friend class TUnCABInterface;

    bool m_counting = false;
    // From the first cabinet notification of a pass.
    struct NextCabinetData
    {
        bool recorded = false;
        std::string next_name;
        std::string next_disk;
        std::string path;
        std::uint16_t set_id = 0;
        std::uint16_t number = 0;
    } m_next;
    ArcHandle m_output = kNoHandle;
    bool m_output_open = false;
    std::int64_t m_entry_size = 0;
    std::int64_t m_entry_left = 0;
    std::uint32_t m_entry_attributes = 0;
    std::uint32_t m_entry_dos_time = 0;
    bool m_refused_next = false;  // the next cabinet was not given
    std::exception_ptr m_callback_error;
};

}  // namespace archive
