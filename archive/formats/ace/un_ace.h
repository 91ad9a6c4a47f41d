#pragma once
// The ACE extractor (`TUnAce`, archive type atAce): ACE 1.0 archives through our ACE library
// (platform/arclibs/unace_api.h), bound by name when the archive library loads; the library counts as missing
// while the unace program it runs is not on PATH. Its own pre-scan reads the archive's blocks to count the
// entries to extract.

#include <cstdint>
#include <string>

#include "archive/components/un_library.h"

namespace archive {

class TUnAce final : public TUnLibraryBase
{
public:
    TUnAce();
    ~TUnAce() override;

    // The library was found with all its calls when the archive library loaded, and unace is on PATH now.
    static bool Loaded();

protected:
    bool LibraryLoaded() const override { return Loaded(); }
    ArcMsg MissingLibraryMessage() const override { return ArcMsg::AceNotFound; }
    ArcMsg LibraryMessage(std::int32_t code) const override;
    std::int32_t LibraryOpen(const std::string& name) override;
    void LibraryClose() override;
    std::int32_t LibraryReadHeader(LibraryEntry& entry) override;
    bool LibraryEnded(std::int32_t code) const override;
    std::int32_t LibraryProcess(LibraryOperation operation, const std::string& dest_name) override;
    void LibrarySetPassword(const std::string& password) override;
    void PreScanVolume(ArcHandle archive, std::int64_t start) override;
    bool DeletesExistingOutput() const override { return true; }
    bool EndsPasswordAttempts(std::int32_t code) const override;
    bool ReopensAfterFailedAttempt() const override { return true; }

private:
    static std::int32_t DataProc(const std::uint8_t* data, std::int32_t size);
    static std::int32_t VolumeProc(char* name_buffer, std::int32_t buffer_size, std::int32_t mode);

    void* m_handle = nullptr;
};

}  // namespace archive
