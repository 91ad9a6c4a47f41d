#include "basetool/ziplib/zip_kit.h"

#include "basetool/ziplib/item_procs.h"

namespace basetool::ziplib {

std::int32_t TQbCustomZipKit::ExtractFiles(const std::string& mask)
{
    return OpenArchiveOrRaise().ExtractFiles(mask);
}

void TQbCustomZipKit::OpenForReading(const std::string& name)
{
    SetFileName({});
    m_file_name = name;
    try {
        m_archive = std::make_unique<TQbZipArchive>(name, fmOpenRead | fmShareDenyWrite);
        InitArchive();
        m_archive->Load();
    } catch (...) {
        m_archive.reset();
        m_file_name.clear();
        throw;
    }
    DoChange();
}

bool TQbCustomZipKit::ExtractToStream(const std::string& name, TStream& stream)
{
    return OpenArchiveOrRaise().ExtractToStream(name, stream);
}

void TQbCustomZipKit::SetExtractOptions(TQbExtractOptions value)
{
    m_extract_options = value;
    if (m_archive)
        m_archive->ExtractOptions = value;
}

void TQbCustomZipKit::SetPasswordRetries(std::uint8_t value)
{
    m_password_retries = value;
    if (m_archive)
        ZipArchive()->PasswordRetries = value;
}

void TQbCustomZipKit::DoConfirmOverwrite(std::string& name, bool& confirm)
{
    confirm = true;
    if (OnConfirmOverwrite)
        OnConfirmOverwrite(name, confirm);
}

void TQbCustomZipKit::DoNeedPassword(std::string& new_password)
{
    if (OnNeedPassword)
        OnNeedPassword(this, new_password);
    m_password = new_password;
}

void TQbCustomZipKit::InitArchive()
{
    TQbCustomZipper::InitArchive();
    if (!m_archive)
        return;
    TQbZipArchive& a = *ZipArchive();
    a.ExtractOptions = m_extract_options;
    a.PasswordRetries = m_password_retries;
    a.OnConfirmOverwrite = [this](std::string& name, bool& confirm) { DoConfirmOverwrite(name, confirm); };
    a.OnNeedPassword = [this](TObject*, std::string& password) { DoNeedPassword(password); };
    a.OnExtractToFile = [](TQbZipArchive* sender, TQbZipItem* item, const std::string& name) {
        UnzipItemToFile(*sender, *item, name);
    };
    a.OnExtractToStream = [](TQbZipArchive* sender, TQbZipItem* item, TStream& stream) {
        UnzipItemToStream(*sender, *item, &stream);
    };
    a.OnTest = [](TQbZipArchive* sender, TQbZipItem* item) { TestItem(*sender, *item); };
}

void ConfigureToolZipKit(TQbZipKit& kit)
{
    kit.SetAutoSave(false);
    kit.SetDeflationOption(TQbZipDeflationOption::doFast);
    kit.SetDOSMode(false);
    kit.SetExtractOptions({});
    kit.SetStoreOptions({TQbStoreOption::soStripDrive, TQbStoreOption::soStripPath, TQbStoreOption::soRemoveDots});
}

}  // namespace basetool::ziplib
