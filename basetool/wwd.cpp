#include "basetool/wwd.h"

#include <algorithm>
#include <cstring>

#include "basetool/base_guard.h"
#include "basetool/fixed_text.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "core/msgbase/area_list_file.h"
#include "core/util/byte_fields.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using R = core::AreaRecord;

constexpr std::size_t kRecord = R::kSize;

// Characters the tool keeps in each text field (each field is one byte more, or wider on the station's side).
constexpr std::size_t kDescriptionChars = 128, kTagChars = 100, kBaseNameChars = 127, kAkaChars = 20, kUplinkChars = 30,
                      kGroupChars = 10;

bool SamePath(std::string_view a, std::string_view b)
{
    return pw::SystemPath(a) == pw::SystemPath(b);
}

}  // namespace

int TWWD::LoadFromFile(std::string_view path)
{
    const std::string full = ExpandFileName(path);
    if (!pw::IsFile(full)) {
        m_loaded = false;
        return 1;
    }
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    if (file.Open(full, mode) != pw::FileError::None) {
        (void)ShowToolBox("CannotOpenFile", {full});
        return 1;
    }
    const std::int64_t size = file.Size();
    if (size < 0 || size % static_cast<std::int64_t>(kRecord) != 0) {
        (void)ShowToolBox("AreaListDamaged");
        return 1;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    if (file.ReadAt(0, bytes.data(), bytes.size(), done) != pw::FileError::None || done != bytes.size()) {
        (void)ShowToolBox("StreamReadError");
        return 1;
    }
    file.Close();
    m_records = std::move(bytes);
    m_position = 0;
    m_file_name = full;
    m_directory = std::string(pw::PathFolder(full)) + "/";
    m_files_to_delete.clear();
    RecountMessages();
    m_loaded = true;
    m_saved = true;
    return 0;
}

TWWD::SaveResult TWWD::SaveToFile(std::string_view name)
{
    RecountMessages();
    if (name.empty())
        return SaveResult::NoName;
    const std::string full = ExpandFileName(name);
    if (!m_guard.MayChange(full))
        return SaveResult::Failed;
    core::RotateAreaListBackups(std::string(pw::PathFolder(full)), pw::PathLeaf(full));
    const std::string_view bytes(reinterpret_cast<const char*>(m_records.data()), m_records.size());
    if (pw::WriteFileAtomically(full, bytes, false) != pw::FileError::None) {
        (void)ShowToolBox("CannotCreateFile", {full});
        return SaveResult::Failed;
    }
    m_saved = true;
    if (!m_file_name.empty() && SamePath(full, m_file_name))
        DeleteFilesOfDroppedAreas(m_guard);
    return SaveResult::Saved;
}

void TWWD::DeleteFilesOfDroppedAreas(BaseGuard& guard)
{
    // Only files of the eight-digit names the station gives, and none that a kept record still names.
    std::set<std::string> kept;
    for (std::size_t i = 0; i < RecordCount(); ++i)
        kept.insert(FixedToStr(std::span(m_records).subspan(i * kRecord, kRecord), R::kBaseName, kBaseNameChars));
    for (const std::string& name : m_files_to_delete) {
        if (!core::IsEightDigitBaseName(name) || kept.count(name))
            continue;
        for (const char* extension : {".hdr", ".mes"}) {
            const std::string path = m_directory + name + extension;
            if (pw::IsFile(path) && guard.MayChange(path))
                (void)pw::DeleteFile(path);
        }
    }
    m_files_to_delete.clear();
}

void TWWD::SelectRecord(int index)
{
    const std::int64_t at = static_cast<std::int64_t>(index) * static_cast<std::int64_t>(kRecord);
    m_position = static_cast<std::size_t>(std::clamp<std::int64_t>(at, 0, std::ssize(m_records)));
}

int TWWD::GetCurrentIndex() const
{
    return static_cast<int>(m_position / kRecord);
}

int TWWD::GetCount() const
{
    return static_cast<int>(RecordCount());
}

void TWWD::Reread()
{
    if (m_position + kRecord <= m_records.size())
        std::memcpy(m_buffer.data(), m_records.data() + m_position, kRecord);
}

AreaBytes TWWD::ReadRecord()
{
    Reread();
    return m_buffer;
}

void TWWD::ClampPosition()
{
    m_position = std::min(m_position, m_records.size());
}

void TWWD::ReplaceRecord(const AreaBytes& record)
{
    if (m_position + kRecord <= m_records.size())
        std::memcpy(m_records.data() + m_position, record.data(), kRecord);
    RecountMessages();
}

void TWWD::AppendRecord(const AreaBytes& record)
{
    m_records.insert(m_records.end(), record.begin(), record.end());
    RecountMessages();
    m_saved = false;
    m_position = m_records.size() - kRecord;
}

void TWWD::DeleteRecord(int index, bool with_files)
{
    if (index >= 0 && static_cast<std::size_t>(index) < RecordCount()) {
        const auto from = m_records.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(index) * kRecord);
        if (with_files)
            m_files_to_delete.insert(
                FixedToStr(std::span(m_records).subspan(static_cast<std::size_t>(index) * kRecord, kRecord),
                           R::kBaseName, kBaseNameChars));
        m_records.erase(from, from + static_cast<std::ptrdiff_t>(kRecord));
        ClampPosition();
    }
    RecountMessages();
    m_saved = false;
}

void TWWD::Truncate(int count)
{
    m_saved = false;
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0)) * kRecord;
    if (keep < m_records.size())
        m_records.resize(keep);
    ClampPosition();
    RecountMessages();
}

std::string TWWD::AreaFile(std::span<const std::uint8_t> record, const char* extension) const
{
    std::string path;
    if (!pw::MakeChildPath(m_directory, FixedToStr(record, R::kBaseName, kBaseNameChars) + extension, path))
        return {};
    return path;
}

void TWWD::RecountMessages()
{
    for (std::size_t i = 0; i < RecordCount(); ++i) {
        const std::span<std::uint8_t> record = std::span(m_records).subspan(i * kRecord, kRecord);
        pw::FileInfo info;
        const std::string hdr = AreaFile(record, ".hdr");
        const bool present = !hdr.empty() && pw::GetFileInfo(hdr, info) == pw::FileError::None && !info.is_directory;
        le::PutI32(record, R::kIndex, static_cast<std::int32_t>(i));
        le::PutI32(record, R::kTotalMails, present ? static_cast<std::int32_t>(info.size / kHeaderSize) : 0);
    }
}

std::string TWWD::GetHdrFileName()
{
    Reread();
    return AreaFile(m_buffer, ".hdr");
}

std::string TWWD::GetMesFileName()
{
    Reread();
    return AreaFile(m_buffer, ".mes");
}

template <class Change> void TWWD::Edit(Change&& change)
{
    m_saved = false;
    Reread();
    if (m_position + kRecord > m_records.size())
        return;
    change(std::span<std::uint8_t>(m_buffer));
    std::memcpy(m_records.data() + m_position, m_buffer.data(), kRecord);
}

std::int32_t TWWD::GetInt(std::size_t at)
{
    Reread();
    return le::GetI32(m_buffer, at);
}

void TWWD::SetInt(std::size_t at, std::int32_t value)
{
    Edit([&](std::span<std::uint8_t> r) { le::PutI32(r, at, value); });
}

std::string TWWD::GetText(std::size_t at, std::size_t n)
{
    Reread();
    return FixedToStr(m_buffer, at, n);
}

void TWWD::SetText(std::size_t at, std::size_t n, std::string_view text)
{
    Edit([&](std::span<std::uint8_t> r) { StrToFixed(r, at, n, text); });
}

std::int32_t TWWD::GetIndex()
{
    return GetInt(R::kIndex);
}
void TWWD::SetRecordSize(std::int32_t size)
{
    SetInt(R::kRecordSize, size);
}
std::string TWWD::GetDescription()
{
    return GetText(R::kDescription, kDescriptionChars);
}
void TWWD::SetDescription(std::string_view text)
{
    SetText(R::kDescription, kDescriptionChars, text);
}
std::string TWWD::GetEchoTag()
{
    return GetText(R::kTag, kTagChars);
}
void TWWD::SetEchoTag(std::string_view text)
{
    SetText(R::kTag, kTagChars, text);
}
std::string TWWD::GetBaseName()
{
    return GetText(R::kBaseName, kBaseNameChars);
}
void TWWD::SetBaseName(std::string_view text)
{
    SetText(R::kBaseName, kBaseNameChars, text);
}
std::string TWWD::GetAka()
{
    return GetText(R::kAka, kAkaChars);
}
void TWWD::SetAka(std::string_view text)
{
    SetText(R::kAka, kAkaChars, text);
}
std::string TWWD::GetUplink()
{
    return GetText(R::kUplink, kUplinkChars);
}
void TWWD::SetUplink(std::string_view text)
{
    SetText(R::kUplink, kUplinkChars, text);
}
std::string TWWD::GetGroup()
{
    return GetText(R::kGroup, kGroupChars);
}
void TWWD::SetGroup(std::string_view text)
{
    SetText(R::kGroup, kGroupChars, text);
}
std::int32_t TWWD::GetDaysCreate()
{
    return GetInt(R::kCreationAgeLimit);
}
void TWWD::SetDaysCreate(std::int32_t days)
{
    SetInt(R::kCreationAgeLimit, days);
}
std::int32_t TWWD::GetDaysRecv()
{
    return GetInt(R::kReceptionAgeLimit);
}
void TWWD::SetDaysRecv(std::int32_t days)
{
    SetInt(R::kReceptionAgeLimit, days);
}
std::int32_t TWWD::GetMaxMsg()
{
    return GetInt(R::kMailLimit);
}
void TWWD::SetMaxMsg(std::int32_t count)
{
    SetInt(R::kMailLimit, count);
}
bool TWWD::GetCheckCreate()
{
    return GetInt(R::kCreationAgeRule) != 0;
}
void TWWD::SetCheckCreate(bool on)
{
    SetInt(R::kCreationAgeRule, on ? kPurgeOn : 0);
}
bool TWWD::GetCheckRecv()
{
    return GetInt(R::kReceptionAgeRule) != 0;
}
void TWWD::SetCheckRecv(bool on)
{
    SetInt(R::kReceptionAgeRule, on ? kPurgeOn : 0);
}
bool TWWD::GetCheckMax()
{
    return GetInt(R::kMailLimitRule) != 0;
}
void TWWD::SetCheckMax(bool on)
{
    SetInt(R::kMailLimitRule, on ? kPurgeOn : 0);
}
std::int32_t TWWD::GetMessageCount()
{
    return GetInt(R::kTotalMails);
}
void TWWD::SetMessageCount(std::int32_t count)
{
    SetInt(R::kTotalMails, count);
}
bool TWWD::GetLocalMail()
{
    return GetInt(R::kCarbonCopy) != 0;
}
void TWWD::SetLocalMail(bool on)
{
    SetInt(R::kCarbonCopy, on ? kCopiesOn : 0);
}
std::int32_t TWWD::GetAddDays()
{
    return GetInt(R::kExtraDaysUnread);
}
void TWWD::SetAddDays(std::int32_t days)
{
    SetInt(R::kExtraDaysUnread, days);
}
std::int32_t TWWD::GetCreationTime()
{
    return GetInt(R::kCreationTime);
}
void TWWD::SetCreationTime(std::int32_t seconds)
{
    SetInt(R::kCreationTime, seconds);
}

std::int32_t TWWD::GetUnreadCount()
{
    Reread();
    const std::int64_t unread =
        static_cast<std::int64_t>(le::GetI32(m_buffer, R::kTotalMails)) - le::GetI32(m_buffer, R::kReadMails);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(unread, 0, INT32_MAX));
}

void TWWD::SetMagicID()
{
    Edit([](std::span<std::uint8_t> r) { le::PutBytes(r, R::kMarker, core::kMsgBaseMarker); });
}

std::string TWWD::GetMesAreaName()
{
    const std::string mes = GetMesFileName();
    if (mes.empty() || !pw::IsFile(mes))
        return {};
    // Opened without sharing: a running station, which holds its text files, refuses it.
    pw::File file;
    pw::OpenMode mode;
    mode.share = pw::FileShare::None;
    if (file.Open(mes, mode) != pw::FileError::None)
        return "\r\r\"" + ToolText("Ошибка!!! База недоступна. Скорее всего, запущена VESK") + "\"";
    if (file.Size() < 16)
        return GetEchoTag();
    return ReadMesAreaTag(file);
}

std::string TWWD::CheckArea()
{
    SelectRecord(GetCurrentIndex());
    Reread();
    std::string report;
    auto line = [&](const std::string& text) { report += "\r" + text; };
    if (!std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), m_buffer.begin() + R::kMarker))
        line(ToolText("Не совпадает сигнатура MagicID"));
    if (le::GetI32(m_buffer, R::kRecordSize) != kRecordSize)
        line(ToolText("Не совпадает размер структуры"));
    const std::string hdr = GetHdrFileName(), mes = GetMesFileName();
    if (hdr.empty() || !pw::IsFile(hdr))
        line(ToolText("Не найден файл заголовков ") + hdr);
    if (mes.empty() || !pw::IsFile(mes))
        line(ToolText("Не найден файл базы писем") + mes);
    const std::string tag = GetEchoTag();
    const std::string mes_name = GetMesAreaName();
    if (tag.substr(0, 18) != mes_name.substr(0, 18))
        line(ToolText("Несовпадения названия области ") + tag + ToolText(" и ") + mes_name);
    return report;
}

}  // namespace basetool
