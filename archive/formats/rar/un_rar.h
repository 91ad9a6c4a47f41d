#pragma once
// The RAR extractor (`TUnRar`, archive types atRar and atRarExe): RAR archives of versions 1.5 to 5 through
// our RAR library (platform/arclibs/unrar_api.h), bound by name when the archive library loads. Its own
// pre-scan reads the archive's blocks to count the entries to extract.

#include <cstdint>
#include <string>

#include "archive/components/un_library.h"

namespace archive {

class TUnRar final : public TUnLibraryBase
{
public:
    TUnRar();
    ~TUnRar() override;

    // The library was found with all its calls when the archive library loaded.
    static bool Loaded();

protected:
    bool LibraryLoaded() const override { return Loaded(); }
    ArcMsg MissingLibraryMessage() const override { return ArcMsg::UnrarNotFound; }
    ArcMsg LibraryMessage(std::int32_t code) const override;
    std::int32_t LibraryOpen(const std::string& name) override;
    void LibraryClose() override;
    std::int32_t LibraryReadHeader(LibraryEntry& entry) override;
    bool LibraryEnded(std::int32_t code) const override;
    std::int32_t LibraryProcess(LibraryOperation operation, const std::string& dest_name) override;
    void LibrarySetPassword(const std::string& password) override;
    void PreScanVolume(ArcHandle archive, std::int64_t start) override;
    // A set's further volumes are seen only when the library reaches them.
    bool StopsWhenAllDone() const override { return false; }

private:
    static std::int32_t DataProc(const std::uint8_t* data, std::int32_t size);
    static std::int32_t VolumeProc(char* name_buffer, std::int32_t buffer_size, std::int32_t mode);

    void* m_handle = nullptr;
};

}  // namespace archive
