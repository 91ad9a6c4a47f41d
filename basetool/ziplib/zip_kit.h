#pragma once
// The zip kit adds reading to the zipper: extracting entries by mask into files and one entry into a stream, with
// the password and overwrite questions. The tool's main window holds one, set up by ConfigureToolZipKit.

#include <cstdint>
#include <string>

#include "basetool/ziplib/zipper.h"

namespace basetool::ziplib {

class TQbCustomZipKit : public TQbCustomZipper
{
public:
    // Extracts the matching entries into files below BaseDirectory; the number of those that failed (each
    // failure also goes to OnProcessItemFailure). EQbNoArchive without an open archive.
    std::int32_t ExtractFiles(const std::string& mask);
    // Closes the open archive as SetFileName does, then opens the named one for reading alone (writing denied to
    // others): it can be listed, tested and extracted, and is never written. A file that does not read as an
    // archive raises.
    void OpenForReading(const std::string& name);
    // Extracts the entry of that name into the stream; a name the archive does not hold leaves the stream as it
    // is. False when the entry failed.
    bool ExtractToStream(const std::string& name, TStream& stream);

    void SetExtractOptions(TQbExtractOptions value);
    TQbExtractOptions ExtractOptions() const { return m_extract_options; }
    void SetPasswordRetries(std::uint8_t value);
    std::uint8_t PasswordRetries() const { return m_password_retries; }

    // The target's path, which the event may change; confirm false skips the entry.
    TQbConfirmOverwriteEvent OnConfirmOverwrite;
    // A new password after a wrong one; it becomes the component's Password.
    TQbNeedPasswordEvent OnNeedPassword;

protected:
    void InitArchive() override;
    virtual void DoConfirmOverwrite(std::string& name, bool& confirm);
    virtual void DoNeedPassword(std::string& new_password);

    TQbExtractOptions m_extract_options{TQbExtractOption::eoCreateDirs};
    std::uint8_t m_password_retries = 3;
};

class TQbZipKit : public TQbCustomZipKit
{
};

// The tool's own zip kit: no automatic save, fast deflation, no DOS mode, no extract options, and entries that
// carry bare file names (drive, path and leading dots stripped).
void ConfigureToolZipKit(TQbZipKit& kit);

}  // namespace basetool::ziplib
