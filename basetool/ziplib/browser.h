#pragma once
// The component face of the ZIP library. A browser owns one open archive, keeps the options a user sets as
// properties, hands them and its events to the archive whenever one is made, and drives two optional progress
// meters. The ZIP browser opens ZIP files for reading; the zipper and the zip kit build on it.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "basetool/ziplib/qb_types.h"
#include "basetool/ziplib/zip_archive.h"

namespace basetool::ziplib {

class TQbMeter;

class TQbBaseComponent : public TObject
{
public:
    // Always "2.04"; setting it changes nothing.
    std::string Version() const { return "2.04"; }
    void SetVersion(const std::string&) {}
};

class TQbBaseBrowser : public TQbBaseComponent
{
public:
    TQbBaseBrowser() = default;
    // Frees the archive without saving it.
    ~TQbBaseBrowser() override;
    TQbBaseBrowser(const TQbBaseBrowser&) = delete;
    TQbBaseBrowser& operator=(const TQbBaseBrowser&) = delete;

    void OpenArchive(const std::string& name) { SetFileName(name); }
    void CloseArchive();

    virtual void SetFileName(const std::string& name) = 0;
    const std::string& FileName() const { return m_file_name; }
    TQbArchive* Archive() const { return m_archive.get(); }

    // Passed to the open archive first, which checks the folder; its result is kept.
    void SetBaseDirectory(const std::string& value);
    const std::string& BaseDirectory() const { return m_base_directory; }
    void SetSpanningThreshold(std::int32_t value);
    std::int32_t SpanningThreshold() const { return m_spanning_threshold; }
    void SetTempDirectory(const std::string& value);
    const std::string& TempDirectory() const { return m_temp_directory; }
    // A name switches Logging on, an empty one off.
    void SetLogFile(const std::string& value);
    const std::string& LogFile() const { return m_log_file; }
    void SetLogging(bool value);
    bool Logging() const { return m_logging; }
    void SetOnRequestImage(TQbRequestImageEvent event);

    // A meter that goes away is no longer referred to.
    void Notification(const TQbMeter* meter, bool removal);
    // After the component's properties were read in.
    virtual void Loaded() { DoChange(); }

    TQbMeter* ItemProgressMeter = nullptr;
    TQbMeter* ArchiveProgressMeter = nullptr;
    TQbArchiveProgressEvent OnArchiveProgress;
    TQbArchiveItemProgressEvent OnArchiveItemProgress;
    TQbArchiveEvent OnChange;
    TQbArchiveItemConfirmEvent OnConfirmProcessItem;
    TQbArchiveEvent OnLoad;
    TQbArchiveItemFailureEvent OnProcessItemFailure;

protected:
    virtual void DoArchiveItemProgress(TQbArchiveItem* item, std::uint8_t progress, bool& abort);
    virtual void DoArchiveProgress(std::uint8_t progress, bool& abort);
    virtual void DoChange();
    virtual void DoConfirmProcessItem(TQbArchiveItem* item, TQbProcessType type, bool& confirm);
    virtual void DoLoad();
    virtual void DoProcessItemFailure(TQbArchiveItem* item, TQbProcessType type, TQbErrorClass error_class,
                                      std::int32_t code);
    virtual void InitArchive();
    // Saves the open archive, then frees it whether or not the save got through; the save's failure is
    // rethrown by the caller's RethrowSaveFailure.
    void DropArchive();
    void RethrowSaveFailure();

    std::unique_ptr<TQbArchive> m_archive;
    std::string m_file_name;
    std::string m_base_directory;
    std::int32_t m_spanning_threshold = 0;
    std::string m_temp_directory;
    std::string m_log_file;
    bool m_logging = false;
    TQbRequestImageEvent m_on_request_image;
    std::exception_ptr m_save_failure;
};

class TQbCustomZipBrowser : public TQbBaseBrowser
{
public:
    // Saves and closes the open archive (a failed save is raised once the new name is in place), then opens
    // the named file for reading when it exists; OnChange follows.
    void SetFileName(const std::string& name) override;

    virtual TQbZipItem* GetItem(std::int32_t index) const;
    virtual void SetArchiveComment(const std::string& text) { (void)text; }

    void SetPassword(const std::string& value);
    const std::string& Password() const { return m_password; }
    void SetOnRequestLastDisk(TQbRequestDiskEvent event);
    void SetOnRequestNthDisk(TQbRequestNthDiskEvent event);

    TQbZipArchive* ZipArchive() const { return static_cast<TQbZipArchive*>(m_archive.get()); }

protected:
    void InitArchive() override;

    std::string m_password;
    TQbRequestDiskEvent m_on_request_last_disk;
    TQbRequestNthDiskEvent m_on_request_nth_disk;
};

}  // namespace basetool::ziplib
