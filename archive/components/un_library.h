#pragma once
// The base of the extractors that work through an outside library (RAR and ACE): a pre-scan of the
// archive's own headers counts the selected entries, then a loop over the library's read-header and
// process-file calls, with the library calling back for each block of data and for volume changes, and a
// password loop for encrypted entries. The decompression is the library's business; each format adapts
// its library's calls to the few operations below.

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "archive/components/un_base.h"

namespace archive {

// One entry as the library's read-header call gives it.
struct LibraryEntry
{
    std::string name;            // the library's bytes
    bool name_utf8 = false;      // else OEM
    bool name_too_long = false;  // the library could not give the name
    bool encrypted = false;
    bool folder = false;       // a folder entry
    bool unix_folder = false;  // a folder made on Unix: never selected
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint32_t crc = 0;
};

// Operations of the process-file call.
enum class LibraryOperation : std::int32_t { Skip = 0, Test = 1, Extract = 2 };

class TUnLibraryBase : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

protected:
    // The library, as each format binds it.
    virtual bool LibraryLoaded() const = 0;
    virtual ArcMsg MissingLibraryMessage() const = 0;
    // The library's result code as a message of the component (None for codes without one).
    virtual ArcMsg LibraryMessage(std::int32_t code) const = 0;
    // Opens the archive (a system file name) with the callbacks; the open result.
    virtual std::int32_t LibraryOpen(const std::string& name) = 0;
    virtual void LibraryClose() = 0;
    // 0, or why there is no further entry (LibraryEnded tells the plain end of the archive).
    virtual std::int32_t LibraryReadHeader(LibraryEntry& entry) = 0;
    virtual bool LibraryEnded(std::int32_t code) const = 0;
    virtual std::int32_t LibraryProcess(LibraryOperation operation, const std::string& dest_name) = 0;
    virtual void LibrarySetPassword(const std::string& password) = 0;
    // The format's own walk of one volume's headers: each file entry to PreScanEntry.
    virtual void PreScanVolume(ArcHandle archive, std::int64_t start) = 0;

    // Where the two formats differ.
    virtual bool DeletesExistingOutput() const { return false; }
    // The loop ends as soon as the files done reach the pre-scan's count. A format whose sets go on in
    // volumes the pre-scan has not seen yet reads on to the library's end instead.
    virtual bool StopsWhenAllDone() const { return true; }
    // A failed password attempt with this result ends the attempts.
    virtual bool EndsPasswordAttempts(std::int32_t /*code*/) const { return false; }
    // After a failed attempt the library is opened again and moved back to the entry.
    virtual bool ReopensAfterFailedAttempt() const { return false; }

    // For PreScanVolume.
    void PreScanEntry(const std::string& name, bool folder, bool from_previous, std::uint32_t packed,
                      std::uint32_t unpacked, std::uint32_t dos_time, std::uint32_t crc);

    // The bodies of the library's callbacks; the formats' C callbacks reach them through the current
    // component. Results as the libraries want them: 1 to go on, 0 to stop.
    std::int32_t OnData(const std::uint8_t* data, std::int32_t size);
    std::int32_t OnVolume(char* name_buffer, std::int32_t buffer_size, bool volume_changed);

private:
    void Run();
    void PreScan(const std::string& volume);
    // Processes one entry as selected and agreed, or skips it; the library's result (0 when skipped).
    std::int32_t HandleEntry(const LibraryEntry& entry, bool password_attempt);
    bool PasswordLoop(const LibraryEntry& entry);
    bool Reposition();
    std::string EntryNameOf(const LibraryEntry& entry) const;
    void RethrowCallbackError();

    LibraryOperation m_operation = LibraryOperation::Skip;  // of the run: Extract for files, else Test
    LibraryOperation m_current = LibraryOperation::Skip;    // of the entry the library is on
    std::int64_t m_prescan_count = 0;                       // entries to extract, from the pre-scan
    std::int64_t m_prescan_total = 0;                       // their bytes
    std::int64_t m_run_left = 0;                            // bytes the run's progress has still to see
    std::int64_t m_entry_size = 0;
    std::int64_t m_entry_left = 0;
    std::int64_t m_headers_read = 0;  // entries the library has given in this opening
    std::vector<std::string> m_empty_dirs;
    std::map<std::string, std::uint32_t> m_continued_crc;  // entries continued from a previous volume
    std::exception_ptr m_callback_error;
    bool m_opened = false;
};

}  // namespace archive
