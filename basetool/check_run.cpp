#include "basetool/check_run.h"

#include <algorithm>
#include <cctype>

#include "basetool/base_guard.h"
#include "basetool/check_protocol.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/wwd.h"
#include "core/msgbase/area_record.h"
#include "platform/ui/box_style.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace ui = platform::ui;

constexpr std::size_t kFileTagChars = 19;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return Upper(a) == Upper(b);
}

std::string WithoutExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

class CheckRun
{
public:
    CheckRun(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const CheckOptions& options,
             std::vector<bool> selected, const bool& stop, const CheckRunHooks& hooks)
        : m_wwd(wwd), m_guard(guard), m_protocol(protocol), m_options(options), m_selected(std::move(selected)),
          m_stop(stop), m_hooks(hooks)
    {
        m_selected.resize(static_cast<std::size_t>(m_wwd.GetCount()), false);
    }

    CheckEnd Run();

private:
    void Pump() const
    {
        if (m_hooks.pump)
            m_hooks.pump();
    }
    void Line(const std::string& utf8, const std::string& rest = {}) { m_protocol.LogLine(ToolText(utf8) + rest); }
    void Append(const AreaBytes& record, bool selected)
    {
        m_wwd.AppendRecord(record);
        m_selected.push_back(selected);
    }
    AreaBytes RecordAt(int index)
    {
        m_wwd.SelectRecord(index);
        return m_wwd.ReadRecord();
    }
    void FixedFirstAreas();
    std::vector<std::string> FindTextFiles();
    void RecordsAgainstFiles(std::vector<std::string>& files);
    void FilesWithoutRecords(const std::vector<std::string>& files);
    void RebuildArea(int index);
    void TagsTwice();

    TWWD& m_wwd;
    BaseGuard& m_guard;
    CheckProtocol& m_protocol;
    const CheckOptions& m_options;
    std::vector<bool> m_selected;
    const bool& m_stop;
    const CheckRunHooks& m_hooks;
};

void CheckRun::FixedFirstAreas()
{
    if (m_wwd.GetCount() < 1)
        return;
    const AreaBytes first = RecordAt(0);
    if (Upper(m_wwd.GetEchoTag()) != "NETMAIL" && ShowToolBox("CheckAddNetmail") == ui::kIdYes) {
        if (m_wwd.GetEchoTag() == "LOCALMAIL" && m_wwd.GetCount() >= 2) {
            Append(RecordAt(1), m_selected[1]);
            m_wwd.SelectRecord(1);
            m_wwd.ReplaceRecord(first);
            m_selected[1] = m_selected[0];
        } else {
            Append(first, m_selected[0]);
        }
        m_selected[0] = false;
        m_wwd.SelectRecord(0);
        m_wwd.SetEchoTag("NETMAIL");
        m_wwd.SetBaseName("00000000");
        Line("Добавлено описание области для NETMAIL");
    }
    if (m_wwd.GetCount() >= 2) {
        (void)RecordAt(1);
        if (Upper(m_wwd.GetEchoTag()) != "LOCALMAIL" && ShowToolBox("CheckAddLocalmail") == ui::kIdYes) {
            Append(RecordAt(1), m_selected[1]);
            m_selected[1] = false;
            m_wwd.SelectRecord(1);
            m_wwd.SetEchoTag("LOCALMAIL");
            m_wwd.SetBaseName("00000001");
            Line("Добавлено описание области для LOCALMAIL");
        }
    }
}

std::vector<std::string> CheckRun::FindTextFiles()
{
    Line("Поиск файлов баз писем областей");
    std::vector<std::string> files;
    for (const pw::FoundFile& f : pw::FindFiles(m_wwd.GetDirectory() + "*.mes")) {
        if (f.is_directory)
            continue;
        // Only an area's own files: eight digits and ".mes".
        if (f.name.size() == 12 && core::IsEightDigitBaseName(f.name.substr(0, 8)) &&
            SameNameIgnoringCase(f.name.substr(8), ".mes"))
            files.push_back(f.name);
        else
            m_protocol.LogLine(ToolText("Файл ") + f.name + ToolText(" не является файлом базы писем области"));
    }
    std::sort(files.begin(), files.end());
    Line("Найдено ", std::to_string(files.size()) + ToolText(" файлов"));
    return files;
}

void CheckRun::RecordsAgainstFiles(std::vector<std::string>& files)
{
    for (int i = 0; i < m_wwd.GetCount();) {
        m_wwd.SelectRecord(i);
        const std::string mes = m_wwd.GetMesFileName();
        if (!mes.empty() && pw::IsFile(mes)) {
            const std::string name = m_wwd.GetBaseName() + ".mes";
            std::erase_if(files, [&](const std::string& f) { return SameNameIgnoringCase(f, name); });
            ++i;
            continue;
        }
        const std::string tag = m_wwd.GetEchoTag();
        // An area the station marked deleted keeps no files: it is not linked to another one's.
        auto match = files.end();
        if (!tag.starts_with('#'))
            match = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
                return ReadMesAreaName(m_wwd.GetDirectory() + f) == tag.substr(0, kFileTagChars);
            });
        if (match != files.end()) {
            const std::string base = WithoutExtension(*match);
            m_protocol.LogLine(ToolText("Ссылка на ") + m_wwd.GetBaseName() + ToolText(" заменена на ") + base);
            m_wwd.SetBaseName(base);
            files.erase(match);
            ++i;
            continue;
        }
        if (ShowToolBox("CheckDeleteArea", {tag}) == ui::kIdYes) {
            m_protocol.LogError(ToolText("Описание области ") + tag + ToolText(" удалено. Для него не найдена база"));
            m_wwd.DeleteRecord(i, false);
            m_selected.erase(m_selected.begin() + i);
            continue;
        }
        ++i;
    }
}

void CheckRun::FilesWithoutRecords(const std::vector<std::string>& files)
{
    for (const std::string& f : files) {
        const std::string tag = ReadMesAreaName(m_wwd.GetDirectory() + f);
        // A found base is rebuilt with the chosen areas.
        Append(RecordAt(0), true);
        m_wwd.SetEchoTag(tag);
        m_wwd.SetBaseName(WithoutExtension(f));
        Line("Найдена база писем без ссылки на нее в файле описания областей");
        m_protocol.LogLine(ToolText("Добавлено описание области ") + tag + ToolText(". Файл ") + f);
    }
}

void CheckRun::RebuildArea(int index)
{
    m_wwd.SelectRecord(index);
    const std::string tag = m_wwd.GetEchoTag();
    RepairProtocol protocol{[this](const std::string& t) { m_protocol.LogLine(t); },
                            [this](const std::string& t) { m_protocol.LogError(t); }};
    RepairProgress progress = [this](RepairStage stage, std::int64_t position, std::int64_t maximum) {
        if (m_hooks.mails)
            m_hooks.mails(stage, position, maximum);
        Pump();
    };
    switch (RepairArea(m_guard, m_wwd.GetDirectory(), m_wwd.GetBaseName(), tag, m_options.repair, protocol, progress)) {
    case RepairOutcome::CannotOpen:
        (void)ShowToolBox("RepairCannotOpen");
        if (m_hooks.help)
            m_hooks.help(107);
        break;
    case RepairOutcome::CannotCreate: (void)ShowToolBox("RepairCannotCreate"); break;
    case RepairOutcome::Failed: (void)ShowToolBox("RepairFailed"); break;
    case RepairOutcome::NotReplaced: (void)ShowToolBox("RepairNotReplaced"); break;
    default: break;
    }
    if (m_options.clear_purge) {
        Line("Снятие атрибутов самоочистки");
        m_wwd.SelectRecord(index);
        m_wwd.SetCheckCreate(false);
        m_wwd.SetCheckMax(false);
        m_wwd.SetCheckRecv(false);
    }
}

void CheckRun::TagsTwice()
{
    const int count = m_wwd.GetCount();
    std::vector<std::string> tags;
    for (int i = 0; i < count; ++i) {
        m_wwd.SelectRecord(i);
        tags.push_back(m_wwd.GetEchoTag());
    }
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (Upper(tags[static_cast<std::size_t>(i)]) == Upper(tags[static_cast<std::size_t>(j)]))
                m_protocol.LogError(ToolText("Описание области ") + tags[static_cast<std::size_t>(i)] +
                                    ToolText(" повторно определено. После проверки удалите описание той области, "
                                             "которая на Ваш взгляд лишняя"));
}

CheckEnd CheckRun::Run()
{
    (void)ShowToolBox("CheckWarning");
    if (m_hooks.backup && ShowToolBox("CheckBackupQuestion") == platform::ui::kIdYes) {
        Line("Создание резервной архивной копии всех баз в папке ", m_wwd.GetDirectory());
        if (m_hooks.backup(m_wwd.GetDirectory()))
            Line("Резервная копия создана");
    }
    FixedFirstAreas();
    std::vector<std::string> files = FindTextFiles();
    RecordsAgainstFiles(files);
    Pump();
    FilesWithoutRecords(files);
    const int count = m_wwd.GetCount();
    for (int i = 0; i < count && i < m_wwd.GetCount(); ++i) {
        if (m_stop)
            return CheckEnd::Stopped;
        if (!m_options.check_all && !m_selected[static_cast<std::size_t>(i)])
            continue;
        Pump();
        if (m_hooks.areas)
            m_hooks.areas(i, count);
        RebuildArea(i);
    }
    if (m_stop)
        return CheckEnd::Stopped;
    TagsTwice();
    if (m_hooks.refill_list)
        m_hooks.refill_list();
    Line("Внимание!!! Для отмены внесенных изменений в базу переименуйте файлы");
    Line("            в папке VESK\\MSGBASE\\*.bak в VESK\\MSGBASE\\*");
    m_protocol.LogLine("");
    Line("Внимание!!! Изменения в файл описания области вступят в силу ТОЛЬКО");
    Line("            после Вашего согласия на сохранение изменений");
    return CheckEnd::Completed;
}

}  // namespace

CheckEnd RunCheck(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const CheckOptions& options,
                  std::vector<bool> selected, const bool& stop, const CheckRunHooks& hooks)
{
    CheckRun run(wwd, guard, protocol, options, std::move(selected), stop, hooks);
    const CheckEnd end = run.Run();
    if (hooks.areas)
        hooks.areas(0, 0);
    if (hooks.mails)
        hooks.mails(RepairStage::Check, 0, 0);
    wwd.MarkModified();
    return end;
}

CheckButtonState CheckButton(bool running)
{
    return running ? CheckButtonState{"Прервать", 1, false} : CheckButtonState{"&Начать", 0, true};
}

}  // namespace basetool
