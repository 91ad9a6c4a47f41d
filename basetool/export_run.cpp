#include "basetool/export_run.h"

#include <exception>

#include "basetool/base_guard.h"
#include "basetool/check_protocol.h"
#include "basetool/fixed_text.h"
#include "basetool/pair_replacement.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/vmf_record.h"
#include "basetool/wwd.h"
#include "basetool/zvmf_file.h"
#include "core/msgbase/area_record.h"
#include "core/util/byte_fields.h"
#include "platform/ui/box_style.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/temp_files.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;
constexpr std::int64_t kPrefix = static_cast<std::int64_t>(kMesPrefixSize);
constexpr std::int64_t kHdr = static_cast<std::int64_t>(kHdrSize);
constexpr std::size_t kNameLimit = 200;

// The base's texts (OEM) and the tool's own (ANSI) in the page of the file.
std::string Recode(std::string_view oem, ExportCodePage page)
{
    return page == ExportCodePage::Dos ? std::string(oem) : OemToAnsi(oem);
}
std::string RecodeAnsi(std::string_view ansi, ExportCodePage page)
{
    return page == ExportCodePage::Dos ? AnsiToOem(ansi) : std::string(ansi);
}
std::string Own(std::string_view utf8, ExportCodePage page)
{
    return RecodeAnsi(ToolText(utf8), page);
}

std::string Line(std::string_view text)
{
    return std::string(text) + "\r\n";
}

std::string AddressAt(std::span<const std::uint8_t> prefix, std::size_t at)
{
    return std::to_string(le::GetU16(prefix, at)) + ":" + std::to_string(le::GetU16(prefix, at + 2)) + "/" +
           std::to_string(le::GetU16(prefix, at + 4)) + "." + std::to_string(le::GetU16(prefix, at + 6));
}

bool IsKludgeLine(std::string_view line)
{
    return line.starts_with('\x01') || line.starts_with("SEEN-BY:");
}

// A name's character that may not stand in it.
bool Replaced(unsigned char c, ExportFormat format)
{
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
        return true;
    return format == ExportFormat::Zvmf && (c == ':' || c == ' ');
}

// An area's two files, read the way its headers lead.
class AreaReader
{
public:
    enum class Opened { Ok, NoText, NoHeaders, Failed };
    Opened Open(const std::string& hdr, const std::string& mes)
    {
        if (!pw::IsFile(mes))
            return Opened::NoText;
        if (!pw::IsFile(hdr))
            return Opened::NoHeaders;
        if (m_mes.Open(mes, pw::OpenMode{}) != pw::FileError::None ||
            m_hdr.Open(hdr, pw::OpenMode{}) != pw::FileError::None)
            return Opened::Failed;
        m_text_size = m_mes.Size();
        return Opened::Ok;
    }
    std::int64_t TextSize() const { return m_text_size; }
    // The number of headers; -1 when the header file does not end on a whole record.
    std::int64_t Count() const { return m_hdr.Size() % kHdr == 0 ? m_hdr.Size() / kHdr : -1; }
    // The record of header i: its prefix (whose copy of the header takes the header's number and length) and its
    // text.
    // False for a header, an offset, a length or a prefix that does not hold.
    bool Read(std::int64_t i, MesPrefix& prefix, std::string& text)
    {
        HdrRecord h{};
        std::size_t done = 0;
        if (m_hdr.ReadAt(static_cast<std::uint64_t>(i * kHdr), h.data(), h.size(), done) != pw::FileError::None ||
            done != h.size())
            return false;
        const std::int64_t offset = le::GetI32(h, H::kTextOffset);
        const std::int64_t length = le::GetI32(h, H::kTextLength);
        if (offset < 0 || length < 0 || offset + kPrefix + length > m_text_size)
            return false;
        if (m_mes.ReadAt(static_cast<std::uint64_t>(offset), prefix.data(), prefix.size(), done) !=
                pw::FileError::None ||
            done != prefix.size() ||
            !std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), prefix.begin()))
            return false;
        text.resize(static_cast<std::size_t>(length));
        if (m_mes.ReadAt(static_cast<std::uint64_t>(offset + kPrefix), text.data(), text.size(), done) !=
                pw::FileError::None ||
            done != text.size())
            return false;
        // The header holds: its number and its length stand in the copy (a sorted area's prefixes keep the
        // numbers of the old order).
        le::PutI32(prefix, kCopy + H::kTextLength, static_cast<std::int32_t>(length));
        le::PutI32(prefix, kCopy + H::kIndex, le::GetI32(h, H::kIndex));
        m_position = offset + kPrefix + length;
        return true;
    }
    std::int64_t Position() const { return m_position; }

private:
    pw::File m_hdr;
    pw::File m_mes;
    std::int64_t m_text_size = 0;
    std::int64_t m_position = 0;
};

// A file of the run's own: deleted at the end unless it was given its name.
class OwnFile
{
public:
    ~OwnFile()
    {
        file.Close();
        if (!name.empty())
            (void)pw::DeleteFile(name);
    }
    bool Create(const std::string& folder)
    {
        if (pw::CreateUniqueFile(folder, "vtl", ".tmp", name) != pw::FileError::None) {
            name.clear();
            return false;
        }
        pw::OpenMode mode;
        mode.access = pw::FileAccess::ReadWrite;
        return file.Open(name, mode) == pw::FileError::None;
    }
    // Closes the file, durable, and renames it to the target.
    bool PutAs(const std::string& target)
    {
        const bool synced = file.Sync() == pw::FileError::None;
        file.Close();
        if (!synced || pw::RenameFile(name, target, pw::RenameMode::ReplaceExisting) != pw::FileError::None)
            return false;
        name.clear();
        return true;
    }
    std::string name;
    pw::File file;
};

class ExportRun
{
public:
    ExportRun(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const ExportOptions& options,
              const std::string& folder, double today, const ExportHooks& hooks)
        : m_wwd(wwd), m_guard(guard), m_log(protocol), m_options(options), m_folder(folder), m_today(today),
          m_hooks(hooks)
    {
    }

    // One area, the current record of the list; false ends the run (its line or box was given).
    bool ExportArea()
    {
        const std::string tag = m_wwd.GetEchoTag();
        m_log.LogLine(ToolText("Обрабатывается база писем области ") + tag);
        AreaReader reader;
        switch (reader.Open(m_wwd.GetHdrFileName(), m_wwd.GetMesFileName())) {
        case AreaReader::Opened::Ok: break;
        case AreaReader::Opened::NoText:
            m_log.LogError(ToolText("Файл ") + m_wwd.GetMesFileName() + ToolText(" не найден"));
            return false;
        case AreaReader::Opened::NoHeaders:
            m_log.LogError(ToolText("Файл ") + m_wwd.GetHdrFileName() + ToolText(" не найден"));
            return false;
        case AreaReader::Opened::Failed: (void)ShowToolBox("ExportIoError"); return false;
        }
        const std::string name = ExportFileName(m_folder, tag, m_options.format, m_options.names, m_today);
        if (name.empty()) {
            m_log.LogError(ToolText("Недопустимое имя файла экспорта для области ") + tag);
            return false;
        }
        OwnFile out;
        const std::string temp_folder = GetTempDir().empty() ? m_folder : GetTempDir();
        if (!out.Create(m_options.format == ExportFormat::Text ? m_folder : temp_folder)) {
            (void)ShowToolBox("ExportIoError");
            return false;
        }
        Progress(0, reader.TextSize());
        if (m_options.format == ExportFormat::Text) {
            m_log.LogLine(ToolText("Экспорт в файл ") + name);
            if (!WriteText(reader, tag, out.file) || !out.PutAs(name)) {
                if (!m_told)
                    m_log.LogError(ToolText("Ошибка записи в файл ") + name);
                return false;
            }
        } else {
            if (!WriteRecords(reader, out.file))
                return false;
            if (out.file.Sync() != pw::FileError::None) {
                (void)ShowToolBox("ExportIoError");
                return false;
            }
            out.file.Close();
            if (!WriteArchive(name, out.name, temp_folder))
                return false;
            m_log.LogLine(ToolText("Область ") + tag + ToolText(" экспортирована в файл ") + name);
        }
        return true;
    }

    // Empties the current record's area.
    void EmptyArea()
    {
        m_log.LogLine(ToolText("Удаление базы писем области ") + m_wwd.GetEchoTag());
        PairReplacement pair(m_guard, m_wwd.GetDirectory(), m_wwd.GetBaseName());
        PairReplacement::Result r = pair.Begin();
        if (r == PairReplacement::Result::Done)
            r = pair.Commit(PairReplacement::Backup::None);
        if (r != PairReplacement::Result::Done && r != PairReplacement::Result::HeaderPending)
            m_log.LogError(ToolText("Невозможно удалить файл ") +
                           (pair.FailedFrom().empty() ? pair.TextPath() : pair.FailedFrom()));
    }

private:
    void Progress(std::int64_t position, std::int64_t size)
    {
        if (m_hooks.progress)
            m_hooks.progress(position, size);
    }

    // Reads header i's record; a damaged one ends the area with its line.
    bool ReadRecord(AreaReader& reader, std::int64_t i, MesPrefix& prefix, std::string& text)
    {
        if (reader.Read(i, prefix, text))
            return true;
        m_told = true;
        m_log.LogError(ToolText("Файл ") + m_wwd.GetHdrFileName() + ToolText(" поврежден: письмо № ") +
                       std::to_string(i + 1));
        return false;
    }

    bool HeaderCount(AreaReader& reader, std::int64_t& count)
    {
        count = reader.Count();
        if (count >= 0)
            return true;
        m_told = true;
        m_log.LogError(ToolText("Файл ") + m_wwd.GetHdrFileName() + ToolText(" поврежден"));
        return false;
    }

    bool WriteText(AreaReader& reader, const std::string& tag, pw::File& out)
    {
        std::int64_t count = 0;
        if (!HeaderCount(reader, count))
            return false;
        const ExportCodePage page = m_options.code_page;
        if (out.Write(ExportTextHead(tag, page)) != pw::FileError::None)
            return false;
        MesPrefix prefix{};
        std::string text;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!ReadRecord(reader, i, prefix, text))
                return false;
            if (out.Write(ExportTextMail({prefix.begin(), prefix.end()}, text, page, m_options.kludges)) !=
                pw::FileError::None)
                return false;
            Progress(reader.Position(), reader.TextSize());
        }
        return out.Write(ExportTextFoot(m_today, page)) == pw::FileError::None;
    }

    // The packed records of the area, in the file.
    bool WriteRecords(AreaReader& reader, pw::File& out)
    {
        std::int64_t count = 0;
        if (!HeaderCount(reader, count))
            return false;
        MesPrefix prefix{};
        std::string text;
        VmfHeader packed{};
        for (std::int64_t i = 0; i < count; ++i) {
            if (!ReadRecord(reader, i, prefix, text))
                return false;
            Progress(reader.Position(), reader.TextSize());
            if (m_hooks.pump)
                m_hooks.pump();
            MesHeaderToVmf(prefix, packed);
            if (out.Write(packed.data(), packed.size()) != pw::FileError::None ||
                out.Write(text.data(), text.size()) != pw::FileError::None) {
                (void)ShowToolBox("ExportIoError");
                return false;
            }
        }
        return true;
    }

    // Runs archive work with the window; the library's failure ends the run with its text.
    bool RunArchiveWork(const ArchiveWork& work)
    {
        try {
            if (m_hooks.archive_window)
                m_hooks.archive_window(work);
            else
                work({});
        } catch (const std::exception& e) {
            m_log.LogError(e.what());
            return false;
        }
        return true;
    }

    bool WriteArchive(const std::string& name, const std::string& records, const std::string& temp_folder)
    {
        m_log.LogLine(ToolText("Сжатие по методу ZIP v. 2.04..."));
        bool append = false;
        if (pw::PathExists(name)) {
            switch (m_options.if_exists) {
            case ExportIfExists::Append: append = true; break;
            case ExportIfExists::Overwrite: break;
            case ExportIfExists::Ask: append = ShowToolBox("ExportAppendAsk", {name}) == platform::ui::kIdYes; break;
            }
            if (append)
                m_log.LogLine(ToolText("Файл с именем ") + name +
                              ToolText(" существует. Новые сообщения будут добавлены в конец существующего файла"));
            else
                m_log.LogLine(ToolText("Файл с именем ") + name + ToolText(" существует. Старый файл удален"));
        }
        if (!append)
            return RunArchiveWork([&](const ArchiveProgress& p) {
                WriteZvmf(name, {records, std::nullopt, false}, p);
            });

        OwnFile joined;
        if (!joined.Create(temp_folder)) {
            (void)ShowToolBox("ExportIoError");
            return false;
        }
        joined.file.Close();
        m_log.LogLine(ToolText("Чтение писем из существующего файла"));
        if (!RunArchiveWork(
                [&](const ArchiveProgress& p) { (void)ExtractZvmfMember(name, kZvmfRecordsMember, joined.name, p); }))
            return false;
        if (!AppendFile(records, joined.name)) {
            (void)ShowToolBox("ExportIoError");
            return false;
        }
        m_log.LogLine(ToolText("Запись нового архивного файла"));
        return RunArchiveWork([&](const ArchiveProgress& p) { WriteZvmf(name, {joined.name, std::nullopt, true}, p); });
    }

    static bool AppendFile(const std::string& from, const std::string& to)
    {
        pw::File in;
        pw::File out;
        pw::OpenMode mode;
        mode.access = pw::FileAccess::Write;
        if (in.Open(from, pw::OpenMode{}) != pw::FileError::None || out.Open(to, mode) != pw::FileError::None ||
            out.Seek(0, pw::SeekFrom::End) != pw::FileError::None)
            return false;
        std::vector<char> chunk(1 << 16);
        for (;;) {
            std::size_t got = 0;
            if (in.Read(chunk.data(), chunk.size(), got) != pw::FileError::None)
                return false;
            if (got == 0)
                break;
            if (out.Write(chunk.data(), got) != pw::FileError::None)
                return false;
        }
        return out.Sync() == pw::FileError::None;
    }

    TWWD& m_wwd;
    BaseGuard& m_guard;
    CheckProtocol& m_log;
    const ExportOptions& m_options;
    const std::string& m_folder;
    double m_today;
    const ExportHooks& m_hooks;
    bool m_told = false;  // a damaged header file was named in the protocol
};

}  // namespace

std::string ExportFileName(std::string_view folder, std::string_view tag, ExportFormat format, ExportNames names,
                           double today)
{
    if (tag.empty() || tag == "." || tag == "..")
        return {};
    std::string tail = names == ExportNames::TagAndDate ? ToolText(" на ") + ShortDateText(today) : std::string();
    tail += format == ExportFormat::Text ? ".txt" : ".ZVMF";
    std::string stem(tag);
    // The name on the disk is UTF-8: a character of the page can take more than one byte there.
    while (!stem.empty() && pw::ToSystemText(stem + tail).size() > kNameLimit)
        stem.pop_back();
    std::string leaf = stem + tail;
    for (char& c : leaf)
        if (Replaced(static_cast<unsigned char>(c), format))
            c = '_';
    std::string path;
    if (stem.empty() || !pw::MakeChildPath(folder, leaf, path))
        return {};
    return std::string(folder) + leaf;
}

std::string ExportTextHead(std::string_view tag, ExportCodePage page)
{
    const std::string stars(56, '*');
    return Line(stars) + Line(RecodeAnsi(ToolText("   База писем области ") + std::string(tag), page)) + Line(stars) +
           Line("") + Line("");
}

std::string ExportTextMail(const std::vector<std::uint8_t>& prefix, std::string_view text, ExportCodePage page,
                           bool kludges)
{
    const std::span<const std::uint8_t> p(prefix);
    auto field = [&](std::size_t at, std::size_t n) { return Recode(FixedToStr(p, kCopy + at, n), page); };
    std::string out = Line(std::string(66, '='));
    out += Line(Own("         Письмо № ", page) +
                std::to_string(static_cast<std::int64_t>(le::GetI32(p, kCopy + H::kIndex)) + 1) +
                Own("     от ", page) + field(H::kDate, kDateChars));
    out += Line(Own("От  : ", page) + field(H::kFrom, kNameChars) + "  " + AddressAt(p, kCopy + H::kOrigin));
    out += Line(Own("Кому: ", page) + field(H::kTo, kNameChars) + "  " + AddressAt(p, kCopy + H::kDestination));
    out += Line(Own("Тема: ", page) + field(H::kSubject, kSubjectChars));
    out += Line(std::string(66, '-'));
    text = text.substr(0, text.find('\0'));
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (kludges || !IsKludgeLine(line))
            out += Line(Recode(line, page));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return out + Line("") + Line("");
}

std::string ExportTextFoot(double today, ExportCodePage page)
{
    const std::string stars(56, '*');
    return Line(stars) +
           Line(Own("   Файл сгенерирован программой ", page) + Own(" от ", page) + ShortDateText(today)) + Line(stars);
}

ExportEnd RunExport(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const ExportOptions& options,
                    const std::string& folder, const std::vector<bool>& selected, bool& stop, double today,
                    const ExportHooks& hooks)
{
    ExportRun run(wwd, guard, protocol, options, folder, today, hooks);
    std::vector<int> exported;
    for (int i = 0; i < wwd.GetCount() && i < static_cast<int>(selected.size()); ++i) {
        if (!selected[static_cast<std::size_t>(i)])
            continue;
        if (hooks.pump)
            hooks.pump();
        if (stop) {
            stop = false;
            if (ShowToolBox("ExportStop") == platform::ui::kIdYes)
                return ExportEnd::Stopped;
        }
        wwd.SelectRecord(i);
        if (!run.ExportArea())
            return ExportEnd::Failed;
        exported.push_back(i);
    }
    if (options.emptying != ExportEmptying::Keep) {
        for (const int i : exported) {
            wwd.SelectRecord(i);
            if (options.emptying == ExportEmptying::Ask &&
                ShowToolBox("ExportEmptyAsk", {wwd.GetEchoTag()}) != platform::ui::kIdYes)
                continue;
            run.EmptyArea();
        }
    }
    protocol.LogLine(
        ToolText(wwd.GetCount() < 2 ? "База писем успешно экспортированы" : "Базы писем успешно экспортированы"));
    return ExportEnd::Done;
}

}  // namespace basetool
