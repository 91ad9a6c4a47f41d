#include "basetool/zvmf_editor.h"

#include <exception>

#include "basetool/archive_progress_dlg.h"
#include "basetool/mail_view.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_fonts.h"
#include "basetool/tool_help.h"
#include "basetool/tool_menu_items.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/zvmf_file.h"
#include "basetool/zvmf_info_dlg.h"
#include "core/util/byte_fields.h"
#include "platform/ui/box_style.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/painter.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
namespace le = core::le;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ZvmfEditor::Template};

// The archives' filter comes first: it is the one selected.
constexpr const char* kOpenFilter =
    "Сжатые файлы баз писем ( *.ZVMF)|*.ZVMF|Все файлы ( *.*)|*.*|Файлы базы писем ( *.msg)|*.msg";
constexpr const char* kAppendFile = "vesktool.~append";
constexpr std::int64_t kShortestArchive = 10;  // a working copy with fewer bytes is no archive of mails

// Commands that act on the mails of an open archive (the information names a missing one in its box).
constexpr int kListBound[] = {ZvmfEditor::kSave,          ZvmfEditor::kSaveAs,       ZvmfEditor::kSaveRtf,
                              ZvmfEditor::kCopyClipboard, ZvmfEditor::kCopyToBuffer, ZvmfEditor::kDelete,
                              ZvmfEditor::kFind,          ZvmfEditor::kAppendArchive};

std::string UpperOem(std::string_view text)
{
    return pw::UpperCase(text, pw::CurrentCodePages().oem);
}

bool Holds(const std::string& text, const std::string& key, bool match_case)
{
    return match_case ? text.find(key) != std::string::npos : UpperOem(text).find(UpperOem(key)) != std::string::npos;
}

// The progress window for the life of the object.
class ShownProgress
{
public:
    ShownProgress(ToolProgram& program, ui::Dialog* parent) : m_dlg(program.Paths(), false)
    {
        if (m_dlg.Create(parent))
            m_dlg.ShowWindow(true);
    }
    ~ShownProgress()
    {
        if (m_dlg.HasWindow())
            m_dlg.DestroyWindow();
    }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
    ArchiveProgress Callback() { return m_dlg.Callback(); }

private:
    ArchiveProgressDlg m_dlg;
};

}  // namespace

ZvmfEditor::ZvmfEditor(ToolProgram& program, std::string file)
    : Dialog(Template()), m_program(program), m_file(std::move(file)), m_last_folder(program.Settings().path2zvmf)
{
    Wire();
}

void ZvmfEditor::Wire()
{
    for (int id = kOpen; id < kCommandEnd; ++id)
        On(id, ui::Notify::Clicked, [this, id] { Run(id); });
    On(kAttributeSwitch, ui::Notify::Clicked, [this] { Run(kAttributes); });
    On(kKludgeSwitch, ui::Notify::Clicked, [this] { Run(kKludges); });
    On(kList, ui::Notify::SelChange, [this] { ShowRecord(); });
    for (const int id : {kAttributeSwitch, kKludgeSwitch}) {
        SetDrawItem(id, [this, id](ui::Painter& p, const ui::DrawItemInfo& info) {
            DrawToggle(p, info, id == kAttributeSwitch ? m_attributes : m_kludges, id == kAttributeSwitch ? "A" : "C");
        });
    }
}

bool ZvmfEditor::OnInitDialog()
{
    SetMenu(
        {1,
         {MenuPopup("&Файл",
                    {MenuCommand(kOpen, "&Открыть...\tCtrl+O"), MenuCommand(kSave, "&Сохранить\tCtrl+S"),
                     MenuCommand(kSaveAs, "Со&хранить как..."), MenuCommand(kSaveRtf, "Сохранить текст как RTF"),
                     MenuCommand(kInfo, "&Информация об архиве базы"), MenuCommand(kClose, "&Закрыть окно")}),
          MenuPopup("П&равка", {MenuCommand(kCopyClipboard, "Копировать в буфер обмена\tCtrl+Insert"),
                                MenuCommand(kAppendArchive, "Добавить из другого архива базы..."),
                                MenuCommand(kCopyToBuffer, "Копировать выделенные письма в буфер писем"),
                                MenuCommand(kPasteBuffer, "Добавить из буфера писем"),
                                MenuCommand(kDelete, "Удалить выделенные письма")}),
          MenuPopup("&Поиск", {MenuCommand(kFind, "Найти во всей базе...\tCtrl+F")}),
          MenuPopup(
              "&Вид",
              {MenuPopup("Шрифты",
                         {MenuCommand(kTextFont, "Шрифт текста письма (WIN)"),
                          MenuCommand(kListFont, "Шрифт списка писем"), MenuCommand(kEvenFont, "Шрифт четной квоты"),
                          MenuCommand(kOddFont, "Шрифт нечетной квоты"), MenuCommand(kOriginFont, "Шрифт оригина"),
                          MenuCommand(kKludgeFont, "Шрифт кладжа"), MenuCommand(kTearFont, "Шрифт тирлайна")}),
               MenuCommand(kBackground, "Изменить цвет фона..."),
               MenuCommand(kDosWin, "Переключение между DOS и WIN кодировками"),
               MenuCommand(kKludges, "Отображение кладжей"), MenuCommand(kAttributes, "Отображене атрибутов")}),
          MenuPopup("П&омощь", {MenuCommand(kHelp, "Справка..."), MenuCommand(kHelpContents, "Содержание справки")})}});
    SetAccelerators({ui::Accelerator{'O', ui::mod::Ctrl, kOpen}, ui::Accelerator{'S', ui::mod::Ctrl, kSave},
                     ui::Accelerator{'F', ui::mod::Ctrl, kFind},
                     ui::Accelerator{ui::key::Insert, ui::mod::Ctrl, kCopyClipboard},
                     ui::Accelerator{ui::key::F1, 0, kHelp}});
    ui::ListView list(*this, kList);
    list.InsertColumn(0, "", 48);
    list.InsertColumn(1, "", 12);
    list.InsertColumn(2, ToolText("От"), 178);
    list.InsertColumn(3, ToolText("Кому"), 184);
    list.InsertColumn(4, ToolText("Тема"), 148);
    list.SetExtendedStyle(true, false);
    ApplyListFont();
    const auto& form = m_program.Settings().windows["form7"];
    if (const auto color = form.find("msgtext_color"); color != form.end())
        ui::RichText(*this, kText).SetBackground(ColorOfSetting(color->second, ui::Rgb(255, 255, 255)));
    ShowSwitches();
    UpdateCommands();
    SetCaption(ToolText("ZVMF-редактор"));
    if (!m_file.empty()) {
        const std::string file = std::move(m_file);
        OpenArchive(file);
    }
    return true;
}

void ZvmfEditor::OnOK() {}

void ZvmfEditor::OnDestroy()
{
    if (m_find_dialog)
        m_find_dialog->DestroyWindow();
    Dialog::OnDestroy();
}

void ZvmfEditor::OnCancel()
{
    if (CloseQuery())
        EndDialog(ui::kIdCancel);
}

void ZvmfEditor::OnClose()
{
    OnCancel();
}

void ZvmfEditor::Busy(const char* status)
{
    SetText(kPanel0, ToolText(status));
}

void ZvmfEditor::Ready()
{
    SetText(kPanel0, ToolText("Готово"));
    UpdateCommands();
}

template <class Step> bool ZvmfEditor::WithProgress(Step&& step)
{
    m_copy.Suspend();
    bool done = false;
    try {
        ShownProgress shown(m_program, this);
        step(shown.Callback());
        done = true;
    } catch (const std::exception& e) {
        (void)ShowToolBox("ZvmfFailed", {e.what()});
    }
    if (m_copy.IsOpen() && !m_copy.Resume()) {
        (void)ShowToolBox("CannotOpenFile", {m_copy.Path()});
        done = false;
    }
    return done;
}

std::string ZvmfEditor::ChooseArchive()
{
    ui::FileDialogRequest request;
    request.filter = ToolText(kOpenFilter);
    request.initial_dir = m_last_folder;
    request.must_exist = false;
    return ui::RunFileDialog(request, this).value_or(std::string());
}

void ZvmfEditor::OpenArchive(const std::string& path)
{
    if (!pw::IsFile(path)) {
        (void)ShowToolBox("ZvmfNotFound", {path});
        return;
    }
    // The question about unsaved changes; its Cancel keeps the archive that is open.
    if (m_copy.IsOpen() && !CloseQuery())
        return;
    SetCaption(ToolText("ZVMF-редактор - ") + path);
    m_last_folder = std::string(pw::PathFolder(ExpandFileName(path)));
    Busy("Чтение из файла...");
    ui::ListView(*this, kList).DeleteAllItems();
    ui::RichText(*this, kText).SetContent({});
    if (!m_copy.Create()) {
        (void)ShowToolBox("CannotCreateFile", {GetTempDir() + ZvmfWorkingCopy::kFileName});
        Ready();
        return;
    }
    const bool extracted = WithProgress([&](const ArchiveProgress& progress) {
        (void)ExtractZvmfMember(path, kZvmfRecordsMember, m_copy.Path(), progress);
    });
    m_archive = path;
    m_modified = false;
    if (extracted && m_copy.Size() < kShortestArchive) {
        (void)ShowToolBox("ZvmfBadFormat", {path});
        m_copy.Release();
        EndDialog(ui::kIdCancel);
        return;
    }
    LoadIndex();
}

void ZvmfEditor::LoadIndex()
{
    Busy("Чтение из файла...");
    ui::RichText(*this, kText).SetContent({});
    const ZvmfWorkingCopy::Index index = m_copy.LoadIndex();
    ui::ListView list(*this, kList);
    list.DeleteAllItems();
    for (const ZvmfRow& row : index.rows) {
        const int i = list.InsertItem(-1, std::to_string(row.number));
        list.SetItemText(i, 1, std::string(1, row.status));
        list.SetItemText(i, 2, OemToAnsi(row.from));
        list.SetItemText(i, 3, OemToAnsi(row.to));
        list.SetItemText(i, 4, OemToAnsi(row.subject));
    }
    list.SetColumnWidth(0, 48);
    list.SetColumnWidth(1, 12);
    // A record whose header or text runs past the end: the rows before it stay.
    if (!index.whole)
        (void)ShowToolBox("ZvmfBadFormat", {m_archive});
    SelectRow(0);
    Ready();
}

int ZvmfEditor::Row() const
{
    return ui::ListView(const_cast<ZvmfEditor&>(*this), kList).Focused();
}

void ZvmfEditor::SelectRow(int row)
{
    if (SelectListRow(*this, kList, row))
        ShowRecord();
}

void ZvmfEditor::SelectedRange(int& first, int& last) const
{
    const std::vector<int> rows = ui::ListView(const_cast<ZvmfEditor&>(*this), kList).SelectedRows();
    first = rows.empty() ? Row() : rows.front();
    last = rows.empty() ? Row() : rows.back();
}

void ZvmfEditor::ShowRecord()
{
    ZvmfRecord record;
    if (!m_copy.IsOpen() || !m_copy.ReadRecord(Row(), record))
        return;
    const ToolSettings& settings = m_program.Settings();
    const RenderedText shown =
        RenderMail(record.text, MailViewOptions{m_win, m_attributes, m_kludges}, LineStylesOf(settings));
    ShowMailText(*this, kText, shown, FontSpecOf(settings.fonts[m_win ? kZvmfWinFont : kZvmfDosFont]), m_win);
    const VmfHeader& h = record.header;
    SetText(kFromName, OemToAnsi(vmf::GetText(h, vmf::kFrom, vmf::kNameChars)));
    SetText(kToName, OemToAnsi(vmf::GetText(h, vmf::kTo, vmf::kNameChars)));
    SetText(kSubject, OemToAnsi(vmf::GetText(h, vmf::kSubject, vmf::kSubjectChars)));
    SetText(kDate, vmf::GetText(h, vmf::kDate, vmf::kDateChars));
    SetText(kEcho, vmf::GetText(h, vmf::kAreaTag, vmf::kAreaTagChars));
    SetText(kFromAddress, FourPartAddress(h, vmf::kOrigin));
    SetText(kToAddress, FourPartAddress(h, vmf::kDestination));
}

void ZvmfEditor::ShowSwitches()
{
    // The switch names the other mode.
    SetText(kDosWin, ToolText(m_win ? "DOS-кодировка (CP866)" : "WIN-кодировка (CP1251)"));
    if (ui::Menu* menu = MenuBar()) {
        (void)menu->SetText(kTextFont, ToolText(m_win ? "Шрифт текста письма (WIN)" : "Шрифт текста письма (DOS)"));
        (void)menu->Check(kKludges, m_kludges);
        (void)menu->Check(kAttributes, m_attributes);
        DrawMenuBar();
    }
    Invalidate(kAttributeSwitch);
    Invalidate(kKludgeSwitch);
}

void ZvmfEditor::UpdateCommands()
{
    const bool rows = m_copy.IsOpen() && m_copy.Count() > 0;
    for (const int id : kListBound) {
        Enable(id, rows || (id == kAppendArchive && m_copy.IsOpen()));
        EnableMenuItem(id, rows || (id == kAppendArchive && m_copy.IsOpen()));
    }
    const bool paste = m_copy.IsOpen() && m_program.Buffer().GetCount() > 0;
    Enable(kPasteBuffer, paste);
    EnableMenuItem(kPasteBuffer, paste);
    Enable(kList, rows);
    Enable(kText, rows);
}

void ZvmfEditor::Run(int command)
{
    switch (command) {
    case kOpen: {
        const std::string path = ChooseArchive();
        if (!path.empty())
            OpenArchive(path);
        break;
    }
    case kSave: (void)Save(); break;
    case kSaveAs: (void)SaveAs(); break;
    case kSaveRtf: SaveRtf(); break;
    case kInfo: ShowInfo(); break;
    case kClose: OnCancel(); break;
    case kCopyClipboard: CopyToClipboard(); break;
    case kAppendArchive: AppendArchive(); break;
    case kCopyToBuffer: CopyToBuffer(); break;
    case kPasteBuffer: PasteBuffer(); break;
    case kDelete: Delete(); break;
    case kFind: Find(); break;
    case kDosWin:
        m_win = !m_win;
        ShowSwitches();
        ShowRecord();
        break;
    case kAttributes:
    case kKludges:
        (command == kAttributes ? m_attributes : m_kludges) ^= true;
        ShowSwitches();
        ShowRecord();
        break;
    case kBackground: ChooseBackground(); break;
    case kHelp: (void)ShowToolHelp(m_program.Paths(), kHelpContext); break;
    case kHelpContents: (void)ShowToolHelp(m_program.Paths(), 0); break;
    case kTextFont:
    case kListFont:
    case kEvenFont:
    case kOddFont:
    case kOriginFont:
    case kKludgeFont:
    case kTearFont: ChooseFont(command); break;
    default: break;
    }
}

bool ZvmfEditor::WriteArchive(const std::string& target)
{
    Busy("Архивация...");
    ZvmfContent content;
    content.records_file = m_copy.Path();
    // Under another name the new archive takes the description of the one that was opened, nothing of the file it
    // replaces.
    const bool same =
        !m_archive.empty() && pw::IsFile(m_archive) && ExpandFileName(m_archive) == ExpandFileName(target);
    bool ok = true;
    if (!same) {
        content.keep_old_members = false;
        if (!m_archive.empty() && pw::IsFile(m_archive))
            ok = WithProgress([&](const ArchiveProgress& progress) {
                std::string description = ReadZvmfDescription(m_archive, progress);
                if (!description.empty())
                    content.description = std::move(description);
            });
    }
    ok = ok && WithProgress([&](const ArchiveProgress& progress) { WriteZvmf(target, content, progress); });
    if (ok) {
        // Only a written archive clears the flag.
        m_archive = target;
        m_modified = false;
        SetCaption(target);
    }
    Ready();
    return ok;
}

bool ZvmfEditor::Save()
{
    if (!m_copy.IsOpen())
        return false;
    if (m_archive.empty() || !pw::IsFile(m_archive))
        return SaveAs();
    return WriteArchive(m_archive);
}

bool ZvmfEditor::SaveAs()
{
    if (!m_copy.IsOpen())
        return false;
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = ToolText("Сжатые файлы баз писем ( *.ZVMF)|*.ZVMF|Все файлы ( *.*)|*.*");
    request.default_ext = "ZVMF";
    request.initial_dir = m_last_folder;
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    return chosen && WriteArchive(*chosen);
}

void ZvmfEditor::SaveRtf()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = ToolText("RTF (*.rtf)|*.rtf|Все файлы ( *.*)|*.*");
    request.default_ext = "rtf";
    request.file_name = "sometext.rtf";
    request.initial_dir = m_last_folder;
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen)
        return;
    const ToolSettings& settings = m_program.Settings();
    if (!SaveMailAsRtf(*this, kText, FontSpecOf(settings.fonts[m_win ? kZvmfWinFont : kZvmfDosFont]), m_win, *chosen))
        (void)ShowToolBox("CannotCreateFile", {*chosen});
}

void ZvmfEditor::ShowInfo()
{
    if (!m_copy.IsOpen()) {
        (void)ShowToolBox("ZvmfNoArchive");
        return;
    }
    std::string description;
    if (pw::IsFile(m_archive) &&
        !WithProgress([&](const ArchiveProgress& progress) { description = ReadZvmfDescription(m_archive, progress); }))
        return;
    ZvmfInfoDlg dlg(m_program.Paths(), m_archive, description, m_last_folder);
    if (dlg.DoModal() != ui::kIdOk)
        return;
    ZvmfContent content;
    content.description = dlg.Description();
    // A working copy never saved has no archive to hold the description yet: its mails go in with it.
    if (!pw::IsFile(m_archive))
        content.records_file = m_copy.Path();
    (void)WithProgress([&](const ArchiveProgress& progress) { WriteZvmf(m_archive, content, progress); });
}

void ZvmfEditor::CopyToClipboard()
{
    const std::string selected = ui::RichText(*this, kText).SelectedText();
    if (!selected.empty())
        ui::SetClipboardText(m_win ? selected : OemToAnsi(selected));
}

void ZvmfEditor::AppendArchive()
{
    if (!m_copy.IsOpen())
        return;
    Busy("Добавление из файла...");
    const std::string path = ChooseArchive();
    if (!path.empty()) {
        if (!pw::IsFile(path)) {
            (void)ShowToolBox("ZvmfNotFound", {path});
        } else {
            // The other archive's mails go through a file, never through memory.
            const std::string part = GetTempDir() + kAppendFile;
            bool held = false;
            const bool extracted = WithProgress([&](const ArchiveProgress& progress) {
                held = ExtractZvmfMember(path, kZvmfRecordsMember, part, progress);
            });
            if (extracted && held) {
                if (m_copy.AppendFile(part))
                    m_modified = true;
                else
                    (void)ShowToolBox("CannotOpenFile", {part});
            }
            (void)pw::DeleteFile(part);
        }
    }
    LoadIndex();
}

void ZvmfEditor::CopyToBuffer()
{
    Busy("Вставка в буфер...");
    int first = 0, last = 0;
    SelectedRange(first, last);
    if (first >= 0)
        (void)m_copy.CopyToBuffer(m_program.Buffer(), first, last);
    Ready();
}

void ZvmfEditor::PasteBuffer()
{
    m_modified = true;
    Busy("Чтение из буфера...");
    if (m_copy.IsOpen()) {
        (void)m_copy.AppendBuffer(m_program.Buffer());
        LoadIndex();
    }
    Ready();
}

void ZvmfEditor::Delete()
{
    m_modified = true;
    if (Row() < 0 || ShowToolBox("ZvmfDeleteAsk") == ui::kIdNo)
        return;
    Busy("Удаление...");
    int first = 0, last = 0;
    SelectedRange(first, last);
    if (!m_copy.DeleteRows(first, last))
        (void)ShowToolBox("CannotCreateFile", {GetTempDir() + ZvmfWorkingCopy::kDeleteFileName});
    LoadIndex();
}

void ZvmfEditor::Find()
{
    OpenMailFind(*this, kText, m_find_dialog, m_find_from,
                 [this](const ui::FindRequest& request) { FindNext(request); });
}

void ZvmfEditor::FindNext(const ui::FindRequest& request)
{
    const std::string key = AnsiToOem(request.text.substr(0, 255));
    for (int row = std::max(m_find_from, 0); !key.empty() && row < m_copy.Count(); ++row) {
        ZvmfRecord record;
        if (!m_copy.ReadRecord(row, record))
            continue;
        const VmfHeader& h = record.header;
        const char* where = nullptr;
        if (Holds(vmf::GetText(h, vmf::kSubject, vmf::kSubjectChars), key, request.match_case))
            where = "Найдено в \"Тема\"";
        if (Holds(vmf::GetText(h, vmf::kFrom, vmf::kNameChars), key, request.match_case))
            where = "Найдено в \"От кого\"";
        if (Holds(vmf::GetText(h, vmf::kTo, vmf::kNameChars), key, request.match_case))
            where = "Найдено в \"Кому\"";
        const bool in_text =
            request.match_case
                ? record.text.find(key) != std::string::npos
                : pw::UpperAnsi(OemToAnsi(record.text)).find(pw::UpperAnsi(OemToAnsi(key))) != std::string::npos;
        if (!in_text && !where)
            continue;
        if (where)
            SetText(kPanel0, ToolText(where));
        SelectRow(row);
        // The shown text is in the view's page.
        const std::string view_key = m_win ? OemToAnsi(key) : key;
        const std::string shown = ui::RichText(*this, kText).Text();
        const auto upper = m_win ? pw::UpperAnsi : UpperOem;
        const bool in_shown = request.match_case ? shown.find(view_key) != std::string::npos
                                                 : upper(shown).find(upper(view_key)) != std::string::npos;
        const bool in_kludges = request.match_case ? !in_shown && in_text : !in_shown;
        if (in_kludges && !m_kludges) {
            m_kludges = true;
            ShowSwitches();
            ShowRecord();
        }
        SetText(kPanel0, ToolText(in_kludges ? "Найдено в кладжах" : "Найдено в тексте"));
        (void)MarkMailHits(*this, kText, view_key, request.match_case, m_win);
        // The next search goes on from the row after the hit.
        m_find_from = row + 1;
        return;
    }
    (void)ShowToolBox("HdrNotFound");
    m_find_from = 0;
}

void ZvmfEditor::ChooseFont(int command)
{
    ToolSettings& settings = m_program.Settings();
    std::size_t index = kZvmfListFont;
    switch (command) {
    case kTextFont: index = m_win ? kZvmfWinFont : kZvmfDosFont; break;
    case kEvenFont: index = kEvenQuoteFont; break;
    case kOddFont: index = kOddQuoteFont; break;
    case kOriginFont: index = kOriginFont; break;
    case kKludgeFont: index = kKludgeFont; break;
    case kTearFont: index = kTearFont; break;
    default: break;
    }
    if (!ChooseToolFont(this, settings.fonts[index]))
        return;
    // The list font is the list's own and shows nothing again.
    if (index == kZvmfListFont)
        ApplyListFont();
    else
        ShowRecord();
}

void ZvmfEditor::ApplyListFont()
{
    // The list font is also the header panel's.
    const ui::FontSpec font = AnsiFontSpecOf(m_program.Settings().fonts[kZvmfListFont]);
    for (const int id : {kList, kFromName, kFromAddress, kToName, kToAddress, kSubject, kDate, kEcho})
        SetFont(id, font);
}

void ZvmfEditor::ChooseBackground()
{
    (void)ChooseViewBackground(*this, kText, m_program.Settings().windows["form7"]["msgtext_color"]);
}

bool ZvmfEditor::CloseQuery()
{
    if (m_modified) {
        const int answer = ShowToolBox("ZvmfSaveAsk");
        if (answer == ui::kIdCancel)
            return false;
        // A save that failed keeps the window and the working copy.
        if (answer == ui::kIdYes && !Save())
            return false;
    }
    m_copy.Release();
    m_modified = false;
    return true;
}

}  // namespace basetool
