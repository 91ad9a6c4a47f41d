#include "basetool/ziplib/browser.h"

#include "basetool/ziplib/meter.h"
#include "platform/win/file_system.h"

namespace basetool::ziplib {

TQbBaseBrowser::~TQbBaseBrowser() = default;

void TQbBaseBrowser::CloseArchive()
{
    if (!m_file_name.empty())
        SetFileName({});
}

void TQbBaseBrowser::DropArchive()
{
    if (!m_archive)
        return;
    try {
        m_archive->Save();
    } catch (...) {
        m_save_failure = std::current_exception();
    }
    m_archive.reset();
}

void TQbBaseBrowser::RethrowSaveFailure()
{
    if (!m_save_failure)
        return;
    std::exception_ptr failure = m_save_failure;
    m_save_failure = nullptr;
    std::rethrow_exception(failure);
}

void TQbBaseBrowser::SetBaseDirectory(const std::string& value)
{
    if (m_archive) {
        m_archive->SetBaseDirectory(value);
        m_base_directory = m_archive->BaseDirectory();
    } else {
        m_base_directory = value;
    }
}

void TQbBaseBrowser::SetSpanningThreshold(std::int32_t value)
{
    m_spanning_threshold = value;
    if (m_archive)
        m_archive->SetSpanningThreshold(value);
}

void TQbBaseBrowser::SetTempDirectory(const std::string& value)
{
    m_temp_directory = value;
    if (m_archive)
        m_archive->TempDirectory = value;
}

void TQbBaseBrowser::SetLogFile(const std::string& value)
{
    m_log_file = value;
    if (m_archive)
        m_archive->SetLogFile(value);
    SetLogging(!value.empty());
}

void TQbBaseBrowser::SetLogging(bool value)
{
    m_logging = value;
    if (m_archive)
        m_archive->SetLogging(value);
}

void TQbBaseBrowser::SetOnRequestImage(TQbRequestImageEvent event)
{
    m_on_request_image = std::move(event);
    if (m_archive)
        m_archive->OnRequestImage = m_on_request_image;
}

void TQbBaseBrowser::Notification(const TQbMeter* meter, bool removal)
{
    if (!removal || meter == nullptr)
        return;
    if (ItemProgressMeter == meter)
        ItemProgressMeter = nullptr;
    if (ArchiveProgressMeter == meter)
        ArchiveProgressMeter = nullptr;
}

void TQbBaseBrowser::DoArchiveItemProgress(TQbArchiveItem* item, std::uint8_t progress, bool& abort)
{
    abort = false;
    if (ItemProgressMeter)
        ItemProgressMeter->SetProgress(progress);
    if (OnArchiveItemProgress)
        OnArchiveItemProgress(this, item, progress, abort);
}

void TQbBaseBrowser::DoArchiveProgress(std::uint8_t progress, bool& abort)
{
    abort = false;
    if (ArchiveProgressMeter)
        ArchiveProgressMeter->SetProgress(progress);
    if (OnArchiveProgress)
        OnArchiveProgress(this, progress, abort);
}

void TQbBaseBrowser::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TQbBaseBrowser::DoConfirmProcessItem(TQbArchiveItem* item, TQbProcessType type, bool& confirm)
{
    confirm = true;
    if (ItemProgressMeter)
        ItemProgressMeter->Reset();
    if (OnConfirmProcessItem)
        OnConfirmProcessItem(this, item, type, confirm);
}

void TQbBaseBrowser::DoLoad()
{
    if (OnLoad)
        OnLoad(this);
}

void TQbBaseBrowser::DoProcessItemFailure(TQbArchiveItem* item, TQbProcessType type, TQbErrorClass error_class,
                                          std::int32_t code)
{
    if (OnProcessItemFailure)
        OnProcessItemFailure(this, item, type, error_class, code);
}

void TQbBaseBrowser::InitArchive()
{
    if (ItemProgressMeter)
        ItemProgressMeter->Reset();
    if (ArchiveProgressMeter)
        ArchiveProgressMeter->Reset();
    if (!m_archive)
        return;
    TQbArchive& a = *m_archive;
    a.SetSpanningThreshold(m_spanning_threshold);
    a.SetLogFile(m_log_file);
    a.SetLogging(m_logging);
    a.TempDirectory = m_temp_directory;
    SetBaseDirectory(m_base_directory);
    a.OnArchiveProgress = [this](TObject*, std::uint8_t p, bool& abort) { DoArchiveProgress(p, abort); };
    a.OnArchiveItemProgress = [this](TObject*, TQbArchiveItem* item, std::uint8_t p, bool& abort) {
        DoArchiveItemProgress(item, p, abort);
    };
    a.OnConfirmProcessItem = [this](TObject*, TQbArchiveItem* item, TQbProcessType type, bool& confirm) {
        DoConfirmProcessItem(item, type, confirm);
    };
    a.OnLoad = [this](TObject*) { DoLoad(); };
    a.OnProcessItemFailure = [this](TObject*, TQbArchiveItem* item, TQbProcessType type, TQbErrorClass c,
                                    std::int32_t code) { DoProcessItemFailure(item, type, c, code); };
    a.OnRequestImage = m_on_request_image;
}

void TQbCustomZipBrowser::SetFileName(const std::string& name)
{
    m_file_name = name;
    DropArchive();
    try {
        if (!name.empty() && platform::win::IsFile(name)) {
            m_archive = std::make_unique<TQbZipArchive>(name, fmOpenRead | fmShareDenyNone);
            InitArchive();
            m_archive->Load();
        }
    } catch (...) {
        RethrowSaveFailure();
        throw;
    }
    DoChange();
    RethrowSaveFailure();
}

TQbZipItem* TQbCustomZipBrowser::GetItem(std::int32_t index) const
{
    if (!m_archive || index < 0 || index >= m_archive->Count())
        return nullptr;
    return static_cast<TQbZipItem*>(m_archive->Item(index));
}

void TQbCustomZipBrowser::SetPassword(const std::string& value)
{
    m_password = value;
    if (m_archive)
        ZipArchive()->Password = value;
}

void TQbCustomZipBrowser::SetOnRequestLastDisk(TQbRequestDiskEvent event)
{
    m_on_request_last_disk = std::move(event);
    if (m_archive)
        ZipArchive()->OnRequestLastDisk = m_on_request_last_disk;
}

void TQbCustomZipBrowser::SetOnRequestNthDisk(TQbRequestNthDiskEvent event)
{
    m_on_request_nth_disk = std::move(event);
    if (m_archive)
        ZipArchive()->OnRequestNthDisk = m_on_request_nth_disk;
}

void TQbCustomZipBrowser::InitArchive()
{
    TQbBaseBrowser::InitArchive();
    if (!m_archive)
        return;
    TQbZipArchive& a = *ZipArchive();
    a.Password = m_password;
    a.OnRequestLastDisk = m_on_request_last_disk;
    a.OnRequestNthDisk = m_on_request_nth_disk;
}

}  // namespace basetool::ziplib
