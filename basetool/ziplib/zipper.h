#pragma once
// The zipper writes ZIP archives: it opens (or creates) an archive for reading and writing, adds files and
// streams, deletes entries and sets the archive comment, and installs the compression procedures in its archive.

#include <cstdint>
#include <string>

#include "basetool/ziplib/browser.h"

namespace basetool::ziplib {

class TQbCustomZipper : public TQbCustomZipBrowser
{
public:
    // Saves and closes the open archive (a failed save is raised after the new name is in place), then opens the
    // named file for reading and writing, writing denied to others, or creates it; OnChange follows.
    void SetFileName(const std::string& name) override;

    // Each raises EQbNoArchive without an open archive and ends with OnChange.
    void AddFiles(const std::string& mask, std::uint32_t attributes);
    // Rewinds the stream and adds one entry of that name from it; the archive is written at once.
    void AddFromStream(const std::string& name, TStream& stream);
    void DeleteFiles(const std::string& mask);
    // A comment that is not empty marks the archive changed; an empty one clears it without doing so.
    void SetArchiveComment(const std::string& text) override;

    void SetAutoSave(bool value);
    bool AutoSave() const { return m_auto_save; }
    void SetCompressionMethodToUse(TQbZipSupportedMethod value);
    TQbZipSupportedMethod CompressionMethodToUse() const { return m_method; }
    void SetDeflationOption(TQbZipDeflationOption value);
    TQbZipDeflationOption DeflationOption() const { return m_deflation; }
    void SetDOSMode(bool value);
    bool DOSMode() const { return m_dos_mode; }
    void SetStoreOptions(TQbStoreOptions value);
    TQbStoreOptions StoreOptions() const { return m_store_options; }
    void SetOnRequestBlankDisk(TQbRequestDiskEvent event);

    TQbArchiveConfirmEvent OnConfirmSave;
    TQbArchiveEvent OnSave;

protected:
    void InitArchive() override;
    virtual void DoConfirmSave(bool& confirm);
    virtual void DoSave();
    TQbZipArchive& OpenArchiveOrRaise() const;

    bool m_auto_save = false;
    TQbZipSupportedMethod m_method = TQbZipSupportedMethod::smBestMethod;
    TQbZipDeflationOption m_deflation = TQbZipDeflationOption::doNormal;
    bool m_dos_mode = false;
    TQbStoreOptions m_store_options{TQbStoreOption::soStripDrive, TQbStoreOption::soRemoveDots};
    TQbRequestDiskEvent m_on_request_blank_disk;
};

}  // namespace basetool::ziplib
