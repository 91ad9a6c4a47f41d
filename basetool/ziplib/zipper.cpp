#include "basetool/ziplib/zipper.h"

#include "basetool/ziplib/item_procs.h"
#include "platform/win/file_system.h"

namespace basetool::ziplib {

void TQbCustomZipper::SetFileName(const std::string& name)
{
    m_file_name = name;
    DropArchive();
    try {
        if (!name.empty()) {
            if (platform::win::IsFile(name)) {
                m_archive = std::make_unique<TQbZipArchive>(name, fmOpenReadWrite | fmShareDenyWrite);
                InitArchive();
                m_archive->Load();
            } else {
                m_archive = std::make_unique<TQbZipArchive>(name, fmCreate);
                InitArchive();
            }
        }
    } catch (...) {
        RethrowSaveFailure();
        throw;
    }
    DoChange();
    RethrowSaveFailure();
}

TQbZipArchive& TQbCustomZipper::OpenArchiveOrRaise() const
{
    if (!m_archive)
        throw EQbNoArchive();
    return *ZipArchive();
}

void TQbCustomZipper::AddFiles(const std::string& mask, std::uint32_t attributes)
{
    OpenArchiveOrRaise().AddFiles(mask, attributes);
    DoChange();
}

void TQbCustomZipper::AddFromStream(const std::string& name, TStream& stream)
{
    TQbZipArchive& archive = OpenArchiveOrRaise();
    stream.SetPosition(0);
    archive.AddFromStream(name, stream);
    DoChange();
}

void TQbCustomZipper::DeleteFiles(const std::string& mask)
{
    OpenArchiveOrRaise().DeleteFiles(mask);
    DoChange();
}

void TQbCustomZipper::SetArchiveComment(const std::string& text)
{
    OpenArchiveOrRaise().SetZipfileComment(text);
}

void TQbCustomZipper::SetAutoSave(bool value)
{
    m_auto_save = value;
    if (m_archive)
        m_archive->AutoSave = value;
}

void TQbCustomZipper::SetCompressionMethodToUse(TQbZipSupportedMethod value)
{
    m_method = value;
    if (m_archive)
        ZipArchive()->CompressionMethodToUse = value;
}

void TQbCustomZipper::SetDeflationOption(TQbZipDeflationOption value)
{
    m_deflation = value;
    if (m_archive)
        ZipArchive()->DeflationOption = value;
}

void TQbCustomZipper::SetDOSMode(bool value)
{
    m_dos_mode = value;
    if (m_archive)
        m_archive->DOSMode = value;
}

void TQbCustomZipper::SetStoreOptions(TQbStoreOptions value)
{
    m_store_options = value;
    if (m_archive)
        m_archive->StoreOptions = value;
}

void TQbCustomZipper::SetOnRequestBlankDisk(TQbRequestDiskEvent event)
{
    m_on_request_blank_disk = std::move(event);
    if (m_archive)
        ZipArchive()->OnRequestBlankDisk = m_on_request_blank_disk;
}

void TQbCustomZipper::DoConfirmSave(bool& confirm)
{
    confirm = true;
    if (OnConfirmSave)
        OnConfirmSave(this, confirm);
}

void TQbCustomZipper::DoSave()
{
    if (OnSave)
        OnSave(this);
}

void TQbCustomZipper::InitArchive()
{
    TQbCustomZipBrowser::InitArchive();
    if (!m_archive)
        return;
    TQbZipArchive& a = *ZipArchive();
    a.AutoSave = m_auto_save;
    a.CompressionMethodToUse = m_method;
    a.DeflationOption = m_deflation;
    a.DOSMode = m_dos_mode;
    a.StoreOptions = m_store_options;
    a.OnConfirmSave = [this](TObject*, bool& confirm) { DoConfirmSave(confirm); };
    a.OnRequestBlankDisk = m_on_request_blank_disk;
    a.OnSave = [this](TObject*) { DoSave(); };
    a.OnInsert = [](TQbZipArchive* sender, TQbZipItem* item, TStream& output) {
        ZipItemFromFile(*sender, *item, output);
    };
    a.OnInsertFromStream = [](TQbZipArchive* sender, TQbZipItem* item, TStream& output, TStream& input) {
        ZipItemFromStream(*sender, *item, output, &input);
    };
}

}  // namespace basetool::ziplib
