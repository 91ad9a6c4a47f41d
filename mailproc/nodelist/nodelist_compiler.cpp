#include "mailproc/nodelist/nodelist_compiler.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>

#include "core/address/address_text.h"
#include "core/address/node_info.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailproc/nodelist/nodediff_updater.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_files.h"
#include "mailproc/nodelist/nodelist_log.h"
#include "mailproc/nodelist/nodelist_parsers.h"
#include "mailproc/nodelist/nodelist_text.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr std::size_t kMaxListLine = 1023;
constexpr std::size_t kMaxPrivateName = 39;
constexpr std::size_t kMaxPrivatePhone = 39;
constexpr std::size_t kMaxPrivateRest = 75;
constexpr const char* kPrivateSystem = "N/A, !private Node!";

static_assert(sizeof(IndexEntryBytes) == kIndexEntrySize && sizeof(NameEntryBytes) == kNameEntrySize);

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

void ReportCreateFailure(const std::string& path)
{
    NodelistLog("Cannot create file %s", "Ошибка создания файла %s", path);
    NodelistLog("Nodelist compile not possible !", "Компиляция нодлиста невозможна!");
}

pw::OpenMode CreateMode()
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    return mode;
}

// Writes the bytes to a new file in one write and makes them durable; false with the failure reported.
bool WriteIndexFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    pw::File file;
    if (file.Open(path, CreateMode()) != pw::FileError::None) {
        ReportCreateFailure(path);
        return false;
    }
    if ((!bytes.empty() && file.Write(bytes.data(), bytes.size()) != pw::FileError::None) ||
        file.Sync() != pw::FileError::None) {
        file.Close();
        (void)core::ShowMessage("E_CWWCN");
        return false;
    }
    return true;
}

template <class Record> std::span<const std::uint8_t> BytesOf(const std::vector<Record>& records)
{
    return {reinterpret_cast<const std::uint8_t*>(records.data()), records.size() * sizeof(Record)};
}

// The record of a private node: a line of "addnodes.cfg" (name, address, phone, description).
core::NodeInfo PrivateNodeRecord(std::string_view line)
{
    core::NodeInfo info;
    info.sysop = Field(line, 0).substr(0, kMaxPrivateName);
    int zone = 0, net = 0, node = 0, point = 0;
    int* const parts[] = {&zone, &net, &node, &point};
    (void)core::ScanFields(Field(line, 1), ":/.", parts, 4);
    info.zone = static_cast<std::uint16_t>(zone);
    info.net = static_cast<std::uint16_t>(net);
    info.node = static_cast<std::uint16_t>(node);
    info.point = static_cast<std::uint16_t>(point);
    info.phone = Field(line, 2).substr(0, kMaxPrivatePhone);
    info.rest = Field(line, 3).substr(0, kMaxPrivateRest);
    info.system = kPrivateSystem;
    info.location = kPrivateSystem;
    return info;
}

class Compile
{
public:
    void Run(const CompileOptions& options);

private:
    bool AllocateTables();
    void FindLists(const core::CConfigList& config);
    void IndexList(std::uint16_t number);
    bool AddPrivateNodes();
    bool WriteFiles();
    bool PutInPlace();
    void DeleteObsoleteNodelists(const core::CConfigList& config);
    bool Full() const { return m_index.size() >= kMaxIndexEntries; }
    void Append(const NodeAddress& address, const std::string& name, std::int32_t offset, std::uint16_t list);

    ExcludedZones m_excluded;
    NodelistDirectory m_directory;
    std::vector<IndexEntryBytes> m_index;
    std::vector<NameEntryBytes> m_names;
    ListCursor m_cursor;
    bool m_full_logged = false;
};

void Compile::Run(const CompileOptions& options)
{
    m_excluded.Load();
    NodelistLog("Starting Nodelist-Compile", "Начало компиляции нодлиста");
    NodelistLog(kLongRule, kLongRule);
    ClearDeletionQueue();
    if (options.update_lists)
        options.update_lists();
    else
        (void)NodediffUpdater();
    if (!AllocateTables()) {
        (void)core::ShowMessage("E_MEM_NLOUT");
        return;
    }
    core::CConfigList config;
    (void)config.LoadList("nodelist.cfg", 0);
    if (config.IsEmpty()) {
        (void)core::ShowMessage("E_NONODELISTS");
        return;
    }
    m_directory = {DirHeaderEntry()};
    FindLists(config);
    for (std::size_t k = 1; k < m_directory.size(); ++k)
        IndexList(static_cast<std::uint16_t>(k));
    if (!AddPrivateNodes())
        return;
    NodelistLog("%d Users in Address lists", "%d адресов в адресных листах", m_index.size());

    NodelistLog("Sorting by numbers", "Сортировка по адресам");
    std::stable_sort(m_index.begin(), m_index.end(), [](const IndexEntryBytes& a, const IndexEntryBytes& b) {
        return DecodeIndexEntry(a).address < DecodeIndexEntry(b).address;
    });
    NodelistLog("Sorting by names", "Сортировка по именам");
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    std::stable_sort(m_names.begin(), m_names.end(), [oem](const NameEntryBytes& a, const NameEntryBytes& b) {
        return pw::CompareNoCase(NameOfEntry(a), NameOfEntry(b), oem) < 0;
    });
    if (!WriteFiles())
        return;
    {
        const NodelistIndexGuard lock(NodelistIndexLock());
        if (!PutInPlace())
            return;
        DeleteObsoleteNodelists(config);
        NodelistLog(kShortRule, kShortRule);
        NodelistLog("Nodelist-Compile complete", "Компиляция нодлиста завершена");
    }
}

bool Compile::AllocateTables()
{
    try {
        m_index.reserve(kMaxIndexEntries);
        m_names.reserve(kMaxIndexEntries);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void Compile::FindLists(const core::CConfigList& config)
{
    for (const std::string& line : config) {
        NodelistDirEntry entry;
        if (!ReadNodelistCfgEntry(line, entry))
            continue;
        const std::string name = core::GetFileNamePart(entry.path);
        if (m_directory.size() > static_cast<std::size_t>(kMaxLists)) {
            NodelistLog("Too many nodelists, %s skipped", "Слишком много нодлистов, %s пропущен", name);
            continue;
        }
        NodelistLog("Found %s  (type %d)", "Найден лист %s  (тип %d)", name, entry.type);
        m_directory.push_back(std::move(entry));
    }
    NodelistLog(kLongRule, kLongRule);
}

void Compile::Append(const NodeAddress& address, const std::string& name, std::int32_t offset, std::uint16_t list)
{
    m_index.push_back(EncodeIndexEntry({address, offset, list}));
    m_names.push_back(EncodeNameEntry({name, address, offset, list}));
}

void Compile::IndexList(std::uint16_t number)
{
    const NodelistDirEntry& list = m_directory[number];
    const std::string name = core::GetFileNamePart(list.path);
    if (list.type == kPlainNodelist)
        NodelistLog("Processing %s %s", "Обрабатывается %s %s", core::LangText2("NODELIST", "нодлист"), name);
    else
        NodelistLog("Processing %s %s", "Обрабатывается %s %s", core::LangText2("POINTLIST", "поинтлист"), name);
    m_cursor.address.zone = static_cast<std::uint16_t>(list.zone);
    if (list.zone != 0)
        NodelistLog("Processing specified Zone %d", "Сканируется зона %d", list.zone);
    NodelistTextReader reader;
    if (reader.Open(list.path) != pw::FileError::None)
        return;
    std::string line;
    std::int64_t offset = 0;
    while (reader.ReadLine(line, kMaxListLine, offset)) {
        if (!line.empty() && line.front() == ';')
            continue;
        const int entry = ParseListLine(list.type, line, m_cursor);
        if (m_cursor.new_zone)
            NodelistLog("Processing Zone %d", "Обрабатывается зона %d", m_cursor.address.zone);
        if (!entry || offset > INT32_MAX || m_excluded.IsZoneExcluded(m_cursor.address.zone))
            continue;
        if (Full()) {
            if (!m_full_logged)
                NodelistLog("Index full (%d entries), the rest of %s is not indexed",
                            "Индекс заполнен (%d адресов), остаток %s не индексирован", kMaxIndexEntries, name);
            m_full_logged = true;
            return;
        }
        Append(m_cursor.address, m_cursor.name, static_cast<std::int32_t>(offset), number);
    }
}

bool Compile::AddPrivateNodes()
{
    core::CConfigList nodes;
    (void)nodes.LoadList("addnodes.cfg", 0);
    if (!nodes.IsEmpty())
        NodelistLog("Processing Private Nodes", "Обрабатывается список приватных узлов");
    const std::string path = NodelistFilePath(kPrivateNodeTemp);
    pw::File file;
    if (file.Open(path, CreateMode()) != pw::FileError::None) {
        ReportCreateFailure(path);
        return false;
    }
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const core::NodeInfo record = PrivateNodeRecord(nodes.GetAt(i));
        const core::NodeInfoBytes bytes = core::EncodeNodeInfo(record);
        if (file.Write(bytes.data(), bytes.size()) != pw::FileError::None) {
            file.Close();
            (void)core::ShowMessage("E_CWWCN");
            return false;
        }
        NodelistLog("Adding private node %s, %d:%d/%d.%d", "Добавление приватного узла %s, %d:%d/%d.%d", record.sysop,
                    record.zone, record.net, record.node, record.point);
        if (Full()) {
            NodelistLog("Index full (%d entries), private node %s is not indexed",
                        "Индекс заполнен (%d адресов), приватный узел %s не индексирован", kMaxIndexEntries,
                        record.sysop);
            continue;
        }
        Append({record.zone, record.net, record.node, record.point}, Field(nodes.GetAt(i), 0), i, kPrivateNodeList);
    }
    if (file.Sync() != pw::FileError::None) {
        file.Close();
        (void)core::ShowMessage("E_CWWCN");
        return false;
    }
    return true;
}

bool Compile::WriteFiles()
{
    NodelistLog("Writing Index by Numbers", "Запись индекса адресов");
    if (!WriteIndexFile(NodelistFilePath(kAddressIndexTemp), BytesOf(m_index)))
        return false;
    NodelistLog("Writing Index by Names", "Запись индекса имен");
    if (!WriteIndexFile(NodelistFilePath(kNameIndexTemp), BytesOf(m_names)))
        return false;
    m_index = {};
    m_names = {};
    NodelistLog("Writing Nodelist-Index", "Запись индекса приватных узлов");
    const std::string directory = EncodeNodelistDirectory(m_directory);
    return WriteIndexFile(NodelistFilePath(kNodelistDirTemp),
                          {reinterpret_cast<const std::uint8_t*>(directory.data()), directory.size()});
}

bool Compile::PutInPlace()
{
    struct Move
    {
        const char* from;
        const char* to;
        const char* english;
        const char* russian;
    };
    static constexpr Move kMoves[] = {
        {kNameIndexTemp, kNameIndexFile, "Cannot delete old User-Index !", "Ошибка удаления индекса имен!"},
        {kAddressIndexTemp, kAddressIndexFile, "Cannot delete old FIDO-Index !", "Ошибка удаления индекса адресов!"},
        {kPrivateNodeTemp, kPrivateNodeFile, "Cannot delete old PrivateNode-Index!",
         "Ошибка удаления индекса приватных узлов!"},
        {kNodelistDirTemp, kNodelistDirFile, "Cannot write the nodelist directory !",
         "Ошибка записи каталога нодлистов!"},
    };
    for (const Move& move : kMoves) {
        if (pw::RenameFile(NodelistFilePath(move.from), NodelistFilePath(move.to), pw::RenameMode::ReplaceExisting) !=
            pw::FileError::None) {
            NodelistLog(move.english, move.russian);
            return false;
        }
    }
    (void)pw::SyncFolder(core::NodelistPath());
    InstallNodelistDirectory(std::make_shared<const NodelistDirectory>(std::move(m_directory)));
    return true;
}

void Compile::DeleteObsoleteNodelists(const core::CConfigList& config)
{
    const auto table = CurrentNodelistDirectory();
    const NodelistDirectory& keep = *table;
    for (const std::string& path : TakeDeletionQueue()) {
        if (!pw::IsFile(path) || NamedInDirectory(keep, path))
            continue;
        if (pw::DeleteFile(path) == pw::FileError::None)
            NodelistLog("Deleting %s", "Удаление %s", core::GetFileNamePart(path));
    }
    for (int i = 0; i < config.GetCount(); ++i)
        DeleteOldNodelistFiles(core::MakePath(core::NodelistPath(), config.GetItemField(i, 1)), keep);
}

}  // namespace

void ExcludedZones::Load()
{
    m_zones.clear();
    const std::string value = core::ProfileGetString(core::ProfileSection::Prefixes, "Exclude", "");
    if (value.empty())
        return;
    NodelistLog("ExcludeList %s", "Лист исключений %s", value);
    std::size_t p = 0;
    while (p < value.size() && m_zones.size() < kMaxZones) {
        p = value.find_first_not_of(",\t\r\n", p);
        if (p == std::string::npos)
            break;
        const std::size_t end = std::min(value.find_first_of(",\t\r\n", p), value.size());
        const std::uint16_t zone = ListNumber(std::string_view(value).substr(p, end - p));
        m_zones.push_back(zone);
        NodelistLog("Excluding Zones %d", "Исключаемая зона %d", zone);
        p = end;
    }
}

bool ExcludedZones::IsZoneExcluded(std::uint16_t zone) const
{
    return std::find(m_zones.begin(), m_zones.end(), zone) != m_zones.end();
}

int ReadNodelistCfgEntry(std::string_view line, NodelistDirEntry& out)
{
    const std::string list_name = Field(line, 1);
    const std::string base = core::MakePath(core::NodelistPath(), list_name);
    std::string path;
    if (!FindNewestNodelist(base, path)) {
        NodelistLog("No valid nodelist found for %s.*", "Не найден нодлист для %s.*", list_name);
        return 0;
    }
    if (path.size() >= kDirPathWidth) {
        NodelistLog("Path too long, %s skipped", "Слишком длинный путь, %s пропущен", path);
        return 0;
    }
    out.path = path;
    out.zone = core::GetFieldInt(line, 3);
    if (core::GetFieldInt(line, 4) == 0) {
        out.type = kPlainNodelist;
        return 1;
    }
    const int type = DetectPointlistType(path);
    if (type < 0)
        return 0;
    out.type = type;
    return 1;
}

void CompileNodelists(const CompileOptions& options)
{
    Compile compile;
    compile.Run(options);
}

}  // namespace mailproc
