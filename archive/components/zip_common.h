#pragma once
// The common base of every archive component (extractors, compressor, viewer): the shared properties and
// events, the block reader and writers through which every decoder and encoder moves bytes (with the running
// CRC and the archive cipher applied on the way), the two error operations, name matching, output paths,
// cancel, progress and elapsed time, dates and method names.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/components/archive_root.h"
#include "archive/components/arx_helpers.h"
#include "archive/core/arc_messages.h"
#include "archive/core/dos_time.h"

namespace archive {

class TZipCommon;

// A byte stream the components can read from or write to instead of a file (source and output kinds 1 to 3).
class TArcStream
{
public:
    virtual ~TArcStream() = default;
    virtual std::size_t Read(std::uint8_t* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const std::uint8_t* buffer, std::size_t count) = 0;
    virtual std::int64_t Position() const = 0;
};

using TStringList = std::vector<std::string>;

class TZipCommon : public TArchiveRoot
{
public:
    // Events, with the argument names the components publish; a reference marks what a handler may change.
    using TNotifyEvent = std::function<void(TZipCommon* Sender)>;
    using TOnError = std::function<void(TZipCommon* Sender, const std::string& FileName, const std::string& ExtendedMsg,
                                        const std::string& VolumeID, std::int32_t ECode)>;
    using TOnBegin =
        std::function<void(TZipCommon* Sender, const std::string& fName, std::int32_t Count, bool& Extract)>;
    using TOnEnd = std::function<void(TZipCommon* Sender, const std::string& FN, bool CRC_PASS)>;
    using TOnRead = std::function<void(TZipCommon* Sender, std::int32_t Offset, std::int32_t Filenum)>;
    using TOnElapsedTime = std::function<void(TZipCommon* Sender, float ElapsedTime)>;
    using TOnProgress =
        std::function<void(TZipCommon* Sender, std::uint8_t ProgressByFile, std::uint8_t ProgressByArchive)>;
    using TOnGetPassword =
        std::function<void(TZipCommon* Sender, const std::string& FN, std::string& Password, bool& TryAgain)>;
    using TUnBase_OnFileExists = std::function<void(TZipCommon* Sender, const std::string& FileName,
                                                    std::string& NewFilename, TOverwriteMode& OverwriteMode)>;
    using TOnFileExists = std::function<void(TZipCommon* Sender, const std::string& FileName, TDateTime FileDate,
                                             TOverwriteMode& OverwriteMode)>;
    using TOnCorruptZipHeader = std::function<void(TZipCommon* Sender, std::uint8_t HeadFlag, bool& Cancel)>;
    using TOnGetZipDisk = std::function<void(TZipCommon* Sender, bool& Cancel)>;
    using TOnGetZipNextDisk = std::function<void(TZipCommon* Sender, const std::string& VolumeName, bool& Cancel)>;
    using TOnNextVolume = std::function<void(TZipCommon* Sender, std::string& VolumeName, const std::string& VolumeID,
                                             bool fExists, bool& Cancel)>;
    using TOnDeleteFile =
        std::function<void(TZipCommon* Sender, const std::string& FileName, std::int32_t Index, std::int32_t Count)>;
    using TOnReadFile = std::function<void(TZipCommon* Sender, const std::string& Filename)>;

    // The four routines the engines call; a run may put others in their place.
    using TBlockReader = std::function<std::size_t(ArcHandle source, TArcStream* stream, std::size_t count,
                                                   int crc_width, bool decrypt, std::uint8_t* buffer)>;
    using TBlockWriter = std::function<std::size_t(ArcHandle target, TArcStream* stream, int crc_mode,
                                                   std::size_t count, int crc_width, bool flag, std::uint8_t* buffer)>;
    using TProgressStep = std::function<void(std::uint8_t by_file, std::uint8_t by_archive)>;

    TZipCommon();
    ~TZipCommon() override = default;

    // Properties.
    bool AsciiTranslation = false;
    bool ConfirmOverwrites = true;
    TDateAttribute DateAttribute = TDateAttribute::daFileDate;
    TDeleteOptions DeleteOptions = TDeleteOptions::doAllowUndo;
    TStringList NameList;
    TarxFileAttr FileAttribute;
    std::int32_t PasswordAttempts = 3;
    bool RecurseDirs = false;
    TStoredDirNames StoredDirNames = TStoredDirNames::sdRelative;
    bool UseStoredDirs = true;
    std::string Password;
    std::uint16_t PasswordPosition = 1;
    TOverwriteMode OverwriteMode = TOverwriteMode::omOverwrite;
    bool TranslateOemChar = true;
    TStringList Passwords;

    const TStringList& FileSpec() const { return m_file_spec; }
    void SetFileSpec(const TStringList& list) { m_file_spec = list; }
    TStringList& FileSpecList() { return m_file_spec; }
    const TStringList& ExcludeSpec() const { return m_exclude_spec; }
    void SetExcludeSpec(const TStringList& list) { m_exclude_spec = list; }
    void SetPasswords(const TStringList& list) { Passwords = list; }
    const std::string& ExtractDir() const { return m_extract_dir; }
    virtual void SetExtractDir(const std::string& value) { m_extract_dir = value; }
    std::string TempDir();
    void SetTempDir(const std::string& value);

    TNotifyEvent OnActivate, OnDeactivate;
    TOnBegin OnBegin;
    TOnEnd OnEnd;
    TOnError OnError;
    TOnElapsedTime OnElapsedTime;
    TOnProgress OnProgress;
    TOnGetPassword OnGetPassword;
    TOnFileExists OnFileExistsCompressor;
    TOnCorruptZipHeader OnCorruptZipHeader;
    TOnGetZipDisk OnGetZipFirstDisk, OnGetZipLastDisk;
    TOnGetZipNextDisk OnGetZipNextDisk, OnInsertDisk;
    TOnNextVolume OnNextVolume;
    TOnRead OnRead;
    TOnDeleteFile OnDeleteFile;

    // Virtual operations, in their slot order.
    virtual bool GetCancel() const;
    virtual void SetCancel(bool value);
    virtual void BuildOutputName(const std::string& entry_name);
    virtual bool MatchesFileSpec(const std::string& name);
    virtual std::size_t EncryptWrite(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count,
                                     int crc_width, bool encrypt, std::uint8_t* buffer);
    virtual TDateTime DosDateToDateTime(std::uint32_t dos);
    virtual std::size_t DecryptWrite(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count,
                                     int crc_width, bool decrypt, std::uint8_t* buffer);
    virtual std::string GetVolumeName(const std::string& name, std::int32_t volume);
    virtual std::size_t ReadBlock(ArcHandle source, TArcStream* stream, std::size_t count, int crc_width, bool decrypt,
                                  std::uint8_t* buffer);
    virtual void ClearNameList();
    virtual void DecryptBuffer(bool decrypt, std::uint8_t* buffer, std::size_t count);
    // Fires OnError, then throws E_RAISE unless the run is cancelled (every code is then 25449).
    virtual void RaiseError(const std::string& FileName, const std::string& ExtendedMsg, const std::string& VolumeID,
                            std::int32_t ECode);
    virtual void ReportError(const std::string& FileName, const std::string& ExtendedMsg, const std::string& VolumeID,
                             std::int32_t ECode) override;
    void RaiseError(const std::string& FileName, ArcMsg code) { RaiseError(FileName, "", "0", Code(code)); }
    void ReportError(const std::string& FileName, ArcMsg code) { ReportError(FileName, "", "0", Code(code)); }

    // Plain operations.
    std::size_t WriteBlock(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count, int crc_width,
                           const std::uint8_t* buffer);
    void UpdateCrc(int crc_width, const std::uint8_t* buffer, std::size_t count);
    // Reads n name bytes through the block reader; false on a short read.
    bool ReadEntryName(ArcHandle source, std::size_t n, std::string& name);
    bool IsFileOutput() const { return m_output_kind == 0 || m_output_kind == 2; }
    bool CloseOutput(ArcHandle handle, TArcStream* stream);
    void DoProgress(std::uint8_t by_file, std::uint8_t by_archive);
    void Progress(std::int64_t done, std::int64_t total, std::int64_t archive_total);
    static std::int32_t CompressionRatio(std::int64_t packed, std::int64_t unpacked);
    std::string MethodName(std::uint32_t method, std::uint16_t flags = 0, std::uint32_t attributes = 0,
                           std::uint8_t header_type = 0);
    static std::string DeflateTypeName(std::uint16_t flags);
    std::uint16_t DeflateFlagBits(std::uint16_t flags) const;
    void RaiseWriteError();
    static bool IsTarChecksumValid(const std::uint8_t block[512]);
    void ReportMissingEvent(const char* event_name);

    // Volume sets and disk requests.
    bool GetNextVolume(std::string& volume_name, std::int32_t volume);
    bool OpenNextVolume(ArcHandle& handle, std::string& volume_name);
    bool GetZipDisk(ArcHandle& handle, std::int32_t disk);
    bool GetZipLastDisk(ArcHandle& handle);
    bool CheckFirstDiskSignature();

    // Run state that engines and formats read and write.
    std::uint8_t m_source_kind = 0;
    std::uint8_t m_output_kind = 0;
    TArcStream* m_first_stream = nullptr;
    TArcStream* m_second_stream = nullptr;
    const std::uint8_t* m_memory_pos = nullptr;
    const std::uint8_t* m_memory_end = nullptr;
    std::int64_t m_bytes_left_in_entry = 0;
    TBlockWriter m_encrypt_write;
    TProgressStep m_progress_step;
    TBlockWriter m_decrypt_write;
    TBlockReader m_read_block;
    std::uint32_t m_volume_archive_size = 0;
    std::uint32_t m_spare_size = 0;
    std::string m_output_name;
    bool m_entry_encrypted = false;
    std::int64_t m_total_packed = 0;
    std::int64_t m_total_unpacked = 0;
    std::string m_current_volume_name;
    std::uint8_t m_compression_level = 7;
    std::uint8_t m_progress_by_file = 0;
    std::uint8_t m_progress_by_archive = 0;
    std::int64_t m_bytes_left_in_archive = 0;
    TarxTimer m_elapsed_timer;
    std::uint32_t m_max_date = 0;
    std::string m_base_folder;
    std::uint32_t m_files_count = 0;
    std::uint8_t m_tuning[2] = {3, 50};
    // Set when a decoder met the end of its input before the entry was whole.
    bool m_entry_truncated = false;

protected:
    std::string m_temp_dir;
    std::string m_extract_dir;
    TStringList m_file_spec;
    TStringList m_exclude_spec;
    bool m_cancel = false;
    bool* m_cancel_ref = &m_cancel;
};

// Seconds since 1970 to a day-count date-time in local time; 0 gives 1 January 1980 00:01:00.
TDateTime UnixTimeToDateTime(std::int64_t seconds);
std::int32_t UpdateTimeZoneBias();
std::uint32_t OctalToInt(const std::string& text);
std::string ShiftString(bool subtract, const std::string& text, int delta);

}  // namespace archive
