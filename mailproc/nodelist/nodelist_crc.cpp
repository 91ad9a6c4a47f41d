#include "mailproc/nodelist/nodelist_crc.h"

#include <new>

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/nodelist/nodelist_files.h"
#include "mailproc/nodelist/nodelist_log.h"
#include "platform/serial/checksum.h"
#include "platform/win/file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

// A list file larger than this is not read into memory.
constexpr std::int64_t kMaxCheckedBytes = 256 * 1024 * 1024;

std::string_view FirstLine(std::string_view bytes)
{
    return bytes.substr(0, bytes.find_first_of(std::string_view("\r\0", 2)));
}

std::string DayTextOf(const std::string& path)
{
    const std::string name = core::GetFileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The file's bytes, or nullopt with the failure logged.
std::optional<std::string> ReadListFile(const std::string& path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(path, mode) != pw::FileError::None) {
        NodelistLog("Error opening file %s", "Ошибка открытия файла %s", path);
        return std::nullopt;
    }
    NodelistLog("File: %s", "Файл: %s", path);
    const std::int64_t size = file.Size();
    std::string bytes;
    try {
        if (size < 0 || size > kMaxCheckedBytes)
            throw std::bad_alloc();
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        NodelistLog("Not enough memory for this operation !", "Не хватает памяти для выполнения операции!");
        return std::nullopt;
    }
    if (!bytes.empty() && file.ReadExact(bytes.data(), bytes.size()) != pw::FileError::None) {
        NodelistLog("Error opening file %s", "Ошибка открытия файла %s", path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::uint16_t NodelistBodyCrc(std::string_view bytes)
{
    std::size_t body = FirstLine(bytes).size();
    while (body < bytes.size() && (bytes[body] == '\r' || bytes[body] == '\n'))
        ++body;
    std::size_t end = bytes.size();
    if (end > body && bytes[end - 1] == '\x1A')
        --end;
    std::uint32_t crc = 0;
    for (std::size_t i = body; i < end; ++i)
        crc = platform::serial::Crc16Update(crc, static_cast<std::uint8_t>(bytes[i]));
    return static_cast<std::uint16_t>(crc & 0xFFFF);
}

std::optional<std::uint32_t> StatedNodelistCrc(std::string_view bytes, std::string_view day_text)
{
    const std::string_view first = FirstLine(bytes);
    if (day_text.empty())
        return std::nullopt;
    const std::size_t day = first.find(day_text);
    if (day == std::string_view::npos)
        return std::nullopt;
    const std::size_t colon = first.find(':', day + day_text.size());
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::size_t p = colon + 1;
    while (p < first.size() && (first[p] == ' ' || first[p] == '\t'))
        ++p;
    std::uint32_t value = 0;
    bool digits = false;
    for (; p < first.size() && first[p] >= '0' && first[p] <= '9' && value < 100000000u; ++p, digits = true)
        value = value * 10 + static_cast<std::uint32_t>(first[p] - '0');
    if (!digits || value == 0)
        return std::nullopt;
    return value;
}

int CheckNodelistCrc(const std::string& path)
{
    return CheckNodelistCrcAs(path, DayTextOf(path));
}

int CheckNodelistCrcAs(const std::string& path, std::string_view day_text)
{
    const std::optional<std::string> bytes = ReadListFile(path);
    if (!bytes)
        return 0;
    const std::uint16_t crc = NodelistBodyCrc(*bytes);
    NodelistLog("Calculated CRC16: %d (0x%X)", "Расчитанная контрольная сумма: %d (0x%X)", crc, crc);
    const std::optional<std::uint32_t> stated = StatedNodelistCrc(*bytes, day_text);
    if (!stated) {
        NodelistLog("Cannot get CRC16 checksum from nodelist file", "Контрольная сумма в файле нодлиста не найдена");
        NodelistLog("", "");
        return 0;
    }
    if ((*stated & 0xFFFF) == crc) {
        NodelistLog("CRC16 check successfull", "Контрольные суммы совпали");
        NodelistLog("", "");
        return 1;
    }
    NodelistLog("NL-CRC16: %d (0x%X)", "Контрольная сумма из файла: %d (0x%X)", *stated, *stated);
    NodelistLog("CRC16 check failed", "Контрольные суммы не совпали");
    NodelistLog("", "");
    return 0;
}

int CheckNodelists()
{
    core::CConfigList lists;
    (void)lists.LoadList("nodelist.cfg", 0);
    if (lists.IsEmpty()) {
        NodelistLog(">> No Nodelists defined !", "Не заданы нодлисты!");
        return 0;
    }
    for (int i = 0; i < lists.GetCount(); ++i) {
        NodelistLog("Checking %s", "Проверяется %s", lists.GetItemField(i, 0));
        const std::string base = core::MakePath(core::NodelistPath(), lists.GetItemField(i, 1));
        std::string path;
        if (FindNewestNodelist(base, path))
            (void)CheckNodelistCrc(path);
        else
            NodelistLog("No file found matching %s.*", "Отсутствуют файлы %s.*", base);
    }
    return 1;
}

}  // namespace mailproc
