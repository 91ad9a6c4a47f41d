#include "basetool/header_editor.h"

#include <charconv>

#include "basetool/fixed_text.h"
#include "basetool/header_attributes_dlg.h"
#include "basetool/header_bulk.h"
#include "basetool/mail_view.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_fonts.h"
#include "basetool/tool_help.h"
#include "basetool/tool_input_query.h"
#include "basetool/tool_menu_items.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "core/util/byte_fields.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/font_spec.h"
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
using H = core::MailHeader;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&HeaderEditor::Template};

constexpr std::size_t kHeaderCopy = core::MailTextPrefix::kHeaderOffset;
constexpr const char* kFilters =
    "Файлы заголовков (*.hdr)|*.hdr|Файлы базы писем (*.mes)|*.mes|Файлы для импорта (*.ZVMF;*.MES)|*.ZVMF;*.mes|"
    "Все файлы (*.*)|*.*";

bool ReadNumber(const std::string& text, std::int64_t& out)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) {
        (void)ShowToolBox("NotAnInteger", {text});
        return false;
    }
    return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && pw::EqualsNoCaseAnsi(text.substr(text.size() - end.size()), end);
}

}  // namespace

HeaderEditor::HeaderEditor(ToolProgram& program, std::string file)
    : Dialog(Template()), m_program(program), m_file(std::move(file))
{
    Wire();
}

void HeaderEditor::Wire()
{
    for (int id = kOpen; id < kFindDone; ++id)
        On(id, ui::Notify::Clicked, [this, id] { Run(id); });
    // The "A" box: sunken with a red letter while the attributes are shown, flat with a black one otherwise.
    SetDrawItem(kAttributeSwitch,
                [this](ui::Painter& p, const ui::DrawItemInfo& info) { DrawToggle(p, info, m_attributes, "A"); });
    On(kList, ui::Notify::SelChange, [this] { ShowMail(); });
    On(kList, ui::Notify::DoubleClicked, [this] { GoTo(); });
    On(kStatus, ui::Notify::DoubleClicked, [this] { EditFlags(); });
    On(kAttributes, ui::Notify::DoubleClicked, [this] { EditFlags(); });
    On(kEcho, ui::Notify::KillFocus, [this] {
        bool cancelled = false;
        CheckEcho(false, cancelled);
    });
}

bool HeaderEditor::OnInitDialog()
{
    // The File menu only lists its commands: opening it writes nothing.
    SetMenu({1,
             {MenuPopup("&Файл", {MenuCommand(kOpen, "Открыть базу писем"), MenuCommand(kSave, "Сохранить базу писем"),
                                  MenuCommand(kExit, "Выход")}),
              MenuPopup("&Навигация",
                        {MenuCommand(kGoTo, "На произвольное письмо..."), MenuCommand(kFirst, "На первое письмо"),
                         MenuCommand(kLast, "На последнее письмо"), MenuCommand(kForward100, "На 100 писем вперед"),
                         MenuCommand(kBack100, "На 100 писем назад"), MenuCommand(kGoToOffset, "Перейти по смещению")}),
              MenuPopup("&Поиск", {MenuCommand(kFind, "Найти...\tCtrl+F")}),
              MenuPopup("&Вид", {MenuCommand(kAttributeSwitch, "Отображене атрибутов"),
                                 MenuCommand(kTextFont, "Шрифт текста сообщения..."),
                                 MenuCommand(kListFont, "Шрифт списка писем..."),
                                 MenuCommand(kBackground, "Изменить цвет фона...")}),
              MenuPopup("&Письма", {MenuCommand(kFlags, "Флаги и атрибуты письма..."),
                                    MenuCommand(kCut, "Удалить все письма после текущего"),
                                    MenuCommand(kDelete, "Удалить выделенные письма"),
                                    MenuCommand(kAppend, "Добавить текущее письмо в конец базы"),
                                    MenuCommand(kImport, "Импорт писем из других файлов"),
                                    MenuCommand(kCopy, "Копировать в буфер писем"),
                                    MenuCommand(kPaste, "Вставить из буфера писем")})}});
    SetAccelerators({ui::Accelerator{'F', ui::mod::Ctrl, kFind}, ui::Accelerator{ui::key::F1, 0, kHelp}});
    ui::ListView list(*this, kList);
    list.InsertColumn(0, "", 48);
    list.InsertColumn(1, "", 12);
    list.InsertColumn(2, ToolText("От кого"), 140);
    list.InsertColumn(3, ToolText("Кому"), 140);
    list.InsertColumn(4, ToolText("Тема"), 260);
    list.SetExtendedStyle(true, false);
    SetFont(kList, AnsiFontSpecOf(m_program.Settings().fonts[kHeaderListFont]));
    const auto& form = m_program.Settings().windows["form2"];
    if (const auto color = form.find("memo1_color"); color != form.end())
        ui::RichText(*this, kText).SetBackground(ColorOfSetting(color->second, ui::Rgb(255, 255, 255)));
    ShowSwitches();
    ShowAttributeSwitch();
    const std::string file = std::move(m_file);
    if (!Start(file)) {
        EndDialog(ui::kIdCancel);
        return false;
    }
    return true;
}

void HeaderEditor::OnOK() {}

void HeaderEditor::OnDestroy()
{
    if (m_find_dialog)
        m_find_dialog->DestroyWindow();
    Dialog::OnDestroy();
}

std::string HeaderEditor::ListTag()
{
    TWWD& wwd = m_program.Wwd();
    return wwd.Loaded() && wwd.GetCount() > 0 ? wwd.GetEchoTag() : std::string();
}

bool HeaderEditor::ChooseFile(std::string& path, const char* filter_first)
{
    ui::FileDialogRequest request;
    request.filter = ToolText(filter_first);
    request.initial_dir = m_program.Wwd().GetDirectory();
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen || !pw::IsFile(*chosen))
        return false;
    path = *chosen;
    return true;
}

bool HeaderEditor::Start(std::string file)
{
    AreaFilePaths paths;
    if (EndsWithNoCase(file, ".mes")) {
        paths.mes = ExpandFileName(file);
        paths.hdr = paths.mes.substr(0, paths.mes.size() - 4) + ".hdr";
    } else {
        paths.hdr = ExpandFileName(file.empty() ? std::string() : file);
        if (!EndsWithNoCase(paths.hdr, ".hdr"))
            paths.hdr += ".hdr";
        paths.mes = paths.hdr.substr(0, paths.hdr.size() - 4) + ".mes";
    }
    if (file.empty() || !pw::IsFile(paths.hdr)) {
        if (!ChooseFile(paths.hdr, "Файлы заголовков (*.hdr)|*.hdr|Все файлы (*.*)|*.*"))
            return false;
        if ((file.empty() || !pw::IsFile(paths.mes)) &&
            !ChooseFile(paths.mes, "Файлы базы писем (*.mes)|*.mes|Все файлы (*.*)|*.*"))
            return false;
    }
    m_paths = paths;
    return ListArea();
}

bool HeaderEditor::ListArea()
{
    const HeaderList list = ListHeaders(m_paths.hdr);
    switch (list.result) {
    case HeaderList::Result::CannotOpen: (void)ShowToolBox("HdrBaseUnavailable"); return false;
    case HeaderList::Result::Empty: (void)ShowToolBox("HdrEmpty"); return false;
    case HeaderList::Result::TooShort: (void)ShowToolBox("HdrTooShort"); return false;
    case HeaderList::Result::Listed: break;
    }
    SetText(kPanel1, ToolText("Всего ") + std::to_string(list.count) + ToolText(" писем"));
    if (list.damaged)
        (void)ShowToolBox("HdrDamaged");
    ui::ListView view(*this, kList);
    view.DeleteAllItems();
    for (const HeaderRow& row : list.rows) {
        const int i = view.InsertItem(-1, std::to_string(row.number));
        view.SetItemText(i, 1, std::string(1, row.status));
        view.SetItemText(i, 2, OemToAnsi(row.from));
        view.SetItemText(i, 3, OemToAnsi(row.to));
        view.SetItemText(i, 4, OemToAnsi(row.subject));
    }
    m_count = static_cast<int>(list.rows.size());
    SelectRow(0);
    return true;
}

int HeaderEditor::Row() const
{
    return ui::ListView(const_cast<HeaderEditor&>(*this), kList).Focused();
}

void HeaderEditor::SelectRow(int row)
{
    ui::ListView list(*this, kList);
    if (row < 0 || row >= list.Count())
        return;
    list.SetSelected(-1, false);
    list.SetSelected(row, true);
    list.SetFocused(row);
    list.EnsureVisible(row);
    ShowMail();
}

void HeaderEditor::ShowMail()
{
    const ShownMail shown = LoadMail(m_paths, Row());
    switch (shown.result) {
    case ShownMail::Result::NotOpened: return;
    case ShownMail::Result::NoHeader: (void)ShowToolBox("HdrNoHeader"); return;
    case ShownMail::Result::Failed: (void)ShowToolBox("HdrShowFailed"); return;
    case ShownMail::Result::Shown: break;
    }
    m_header = shown.header;
    m_prefix = shown.prefix;
    if (!shown.warnings.empty())
        (void)ShowToolBox("HdrFieldWarnings", {shown.warnings});
    FillFields();
    ShowText();
}

void HeaderEditor::FillFields()
{
    SetCaption(FixedToStr(m_prefix, core::MailTextPrefix::kTagOffset, kTagChars));
    const std::span<const std::uint8_t> src =
        m_from_prefix ? std::span<const std::uint8_t>(m_prefix).subspan(kHeaderCopy, kHdrSize)
                      : std::span<const std::uint8_t>(m_header);
    SetText(kFromName, OemToAnsi(FixedToStr(src, H::kFrom, kNameChars)));
    SetText(kToName, OemToAnsi(FixedToStr(src, H::kTo, kNameChars)));
    SetText(kSubject, OemToAnsi(FixedToStr(src, H::kSubject, kSubjectChars)));
    SetText(kDate, OemToAnsi(FixedToStr(src, H::kDate, kDateChars)));
    SetText(kFromAddress, FourPartAddress(src, H::kOrigin));
    SetText(kToAddress, FourPartAddress(src, H::kDestination));
    SetText(kOffset, std::to_string(le::GetI32(src, H::kTextOffset)));
    SetText(kLength, std::to_string(le::GetI32(src, H::kTextLength)));
    SetText(kStatus, std::to_string(le::GetU32(src, H::kStatus)));
    SetText(kAttributes, std::to_string(le::GetU16(src, H::kAttributes)));
    const double time = UnixToDateTime(le::GetI32(src, H::kCreationTime));
    SetText(kTime, ShortDateText(time) + " " + LongTimeText(time));
    SetText(kEcho, m_from_prefix ? FixedToStr(m_prefix, core::MailTextPrefix::kTagOffset, kTagChars) : ListTag());
}

void HeaderEditor::ShowText()
{
    const std::span<const std::uint8_t> src =
        m_from_prefix ? std::span<const std::uint8_t>(m_prefix).subspan(kHeaderCopy, kHdrSize)
                      : std::span<const std::uint8_t>(m_header);
    const ToolFont& font = m_program.Settings().fonts[m_converted ? kHeaderWinFont : kHeaderDosFont];
    if (m_hex) {
        const std::optional<std::string> text =
            ReadMailText(m_paths, le::GetI32(m_header, H::kTextOffset), le::GetI32(m_header, H::kTextLength));
        const std::string dump = HexDump(static_cast<std::uint32_t>(le::GetI32(m_header, H::kTextOffset)), m_prefix,
                                         text.value_or(std::string()));
        RenderedText shown = RenderMail(dump, MailViewOptions{m_converted, false, true}, {});
        // The two title lines in italics.
        for (std::size_t at = 0; at < shown.text.size();) {
            const std::size_t end = std::min(shown.text.find('\r', at), shown.text.size());
            if (shown.text.compare(at, 9, " --------") == 0 || shown.text.compare(at, 9, " ---------") == 0) {
                ui::TextSpan title;
                title.start = static_cast<int>(at);
                title.length = static_cast<int>(end - at);
                title.italic = true;
                shown.spans.push_back(title);
            }
            at = end + 2;
        }
        ShowMailText(*this, kText, shown, FontSpecOf(font), m_converted);
        return;
    }
    const std::string stored =
        ReadMailText(m_paths, le::GetI32(src, H::kTextOffset), le::GetI32(src, H::kTextLength)).value_or(std::string());
    // The header editor shows kludges always: with the attributes they take their class.
    const RenderedText shown =
        RenderMail(stored, MailViewOptions{m_converted, m_attributes, true}, LineStylesOf(m_program.Settings()));
    ShowMailText(*this, kText, shown, FontSpecOf(font), m_converted);
}

void HeaderEditor::ShowAttributeSwitch()
{
    CheckMenuItem(kAttributeSwitch, m_attributes);
    Invalidate(kAttributeSwitch);
}

void HeaderEditor::ChooseTextFont()
{
    if (ChooseToolFont(this, m_program.Settings().fonts[m_converted ? kHeaderWinFont : kHeaderDosFont]))
        ShowText();
}

void HeaderEditor::ChooseListFont()
{
    ToolFont& font = m_program.Settings().fonts[kHeaderListFont];
    if (ChooseToolFont(this, font))
        SetFont(kList, AnsiFontSpecOf(font));
}

void HeaderEditor::ChooseBackground()
{
    (void)ChooseViewBackground(*this, kText, m_program.Settings().windows["form2"]["memo1_color"]);
}

void HeaderEditor::ShowSwitches()
{
    SetText(kSource, ToolText(m_from_prefix ? "Отображать данные из *.MES" : "Отображать данные из *.HDR"));
    SetText(kCodePage, ToolText(m_converted ? "DOS-кодировка (CP866)" : "WIN-кодировка (CP1251)"));
    SetText(kHex, ToolText(m_hex ? "Нормальное отображение письма" : "HEX-отображение письма"));
}

void HeaderEditor::Run(int command)
{
    switch (command) {
    case kOpen: (void)Start({}); break;
    case kSave: Save(); break;
    case kExit: EndDialog(ui::kIdCancel); break;
    case kHelp: (void)ShowToolHelp(m_program.Paths(), kHelpContext); break;
    case kSource:
    case kCodePage:
    case kHex:
        (command == kSource ? m_from_prefix : command == kCodePage ? m_converted : m_hex) ^= true;
        ShowSwitches();
        FillFields();
        ShowText();
        break;
    case kFlags: EditFlags(); break;
    case kGoTo: GoTo(); break;
    case kFirst: SelectRow(0); break;
    case kLast: SelectRow(m_count - 1); break;
    case kForward100:
        if (Row() + 100 < m_count)
            SelectRow(Row() + 100);
        break;
    case kBack100:
        if (Row() >= 100)
            SelectRow(Row() - 100);
        break;
    case kGoToOffset: GoToOffset(); break;
    case kFind: Find(); break;
    case kCut: Cut(); break;
    case kDelete: DeleteSelected(); break;
    case kAppend: Append(); break;
    case kImport: Import(); break;
    case kCopy: CopyToBuffer(); break;
    case kPaste: Paste(); break;
    case kAttributeSwitch:
        m_attributes = !m_attributes;
        ShowAttributeSwitch();
        ShowText();
        break;
    case kTextFont: ChooseTextFont(); break;
    case kListFont: ChooseListFont(); break;
    case kBackground: ChooseBackground(); break;
    default: break;
    }
}

void HeaderEditor::CheckEcho(bool with_cancel, bool& cancelled)
{
    const std::string tag = ListTag();
    const std::string field = Text(kEcho);
    if (tag.empty() || tag.substr(0, kTagChars) == field.substr(0, kTagChars))
        return;
    const int answer = ShowToolBox(with_cancel ? "HdrTagMismatch" : "HdrTagMismatchExit", {tag, field});
    cancelled = answer == ui::kIdCancel;
    if (answer == ui::kIdYes)
        SetText(kEcho, tag.substr(0, kTagChars));
}

bool HeaderEditor::BuildHeader(HdrRecord& header)
{
    std::int64_t length = 0, offset = 0, status = 0, attributes = 0;
    double time = 0;
    if (!ReadNumber(Text(kLength), length) || !ReadNumber(Text(kOffset), offset) ||
        !ReadNumber(Text(kStatus), status) || !ReadNumber(Text(kAttributes), attributes))
        return false;
    if (!ParseDateTimeText(Text(kTime), time)) {
        (void)ShowToolBox("NotADate", {Text(kTime)});
        return false;
    }
    header = m_header;
    StrToFixed(header, H::kFrom, kNameChars, AnsiToOem(Text(kFromName)));
    StrToFixed(header, H::kTo, kNameChars, AnsiToOem(Text(kToName)));
    StrToFixed(header, H::kSubject, kSubjectChars, AnsiToOem(Text(kSubject)));
    StrToFixed(header, H::kDate, kDateChars, AnsiToOem(Text(kDate)));
    le::PutI32(header, H::kIndex, Row());
    le::PutI32(header, H::kTextLength, static_cast<std::int32_t>(length));
    le::PutI32(header, H::kTextOffset, static_cast<std::int32_t>(offset));
    le::PutU32(header, H::kStatus, static_cast<std::uint32_t>(status));
    le::PutU16(header, H::kAttributes, static_cast<std::uint16_t>(attributes));
    le::PutI32(header, H::kCreationTime, static_cast<std::int32_t>(DateTimeToUnix(time)));
    return true;
}

void HeaderEditor::Save()
{
    HdrRecord header{};
    if (!BuildHeader(header))
        return;
    bool cancelled = false;
    CheckEcho(true, cancelled);
    if (cancelled)
        return;
    if (SaveHeader(m_program.Guard(), m_paths, Row(), header, m_prefix, Text(kEcho)) == SaveResult::Failed)
        (void)ShowToolBox("HdrSaveFailed");
    Relist(Row());
}

void HeaderEditor::EditFlags()
{
    std::int64_t status = 0, attributes = 0;
    if (!ReadNumber(Text(kStatus), status) || !ReadNumber(Text(kAttributes), attributes))
        return;
    HeaderAttributesDlg dlg(static_cast<std::uint16_t>(attributes), static_cast<std::uint32_t>(status));
    if (dlg.DoModal() != ui::kIdOk)
        return;
    SetText(kStatus, std::to_string(dlg.Status()));
    SetText(kAttributes, std::to_string(dlg.Attributes()));
}

void HeaderEditor::GoTo()
{
    const std::optional<std::string> typed =
        AskToolInput(ToolText("Переход на другое письмо"), ToolText("На какое письмо перейти?"), std::to_string(Row()));
    int row = -1;
    if (typed && std::from_chars(typed->data(), typed->data() + typed->size(), row).ec == std::errc())
        SelectRow(row);
}

void HeaderEditor::GoToOffset()
{
    const std::optional<std::string> typed =
        AskToolInput(ToolText("Переход на письмо по заданному смещению"),
                     ToolText("Введите адрес для перехода (DECIMAL). Для HEX - формат 0x0000"), "000000");
    const std::optional<std::int64_t> position = typed ? ParseOffsetInput(*typed) : std::nullopt;
    if (!position)
        return;
    const OffsetTarget target = FindRowAtOffset(m_paths, *position);
    if (target.beyond)
        (void)ShowToolBox("HdrBeyond", {IntToHexStr(static_cast<std::uint32_t>(*position), 8),
                                        IntToHexStr(static_cast<std::uint32_t>(target.text_size), 8)});
    else if (target.row)
        SelectRow(*target.row);
}

void HeaderEditor::Find()
{
    OpenMailFind(*this, kText, m_find_dialog, m_find_from,
                 [this](const ui::FindRequest& request) { FindNext(request); });
}

void HeaderEditor::FindNext(const ui::FindRequest& request)
{
    const std::optional<FindHit> hit = FindInArea(m_paths, m_find_from, request.text, request.match_case);
    if (!hit) {
        (void)ShowToolBox("HdrNotFound");
        m_find_from = 0;
        return;
    }
    if (!hit->where.empty())
        SetText(kPanel0, hit->where);
    SelectRow(hit->row);
    // The text as the view's page has it.
    const std::string oem = AnsiToOem(request.text.substr(0, 255));
    const bool in_shown =
        MarkMailHits(*this, kText, m_converted ? OemToAnsi(oem) : oem, request.match_case, m_converted);
    const bool in_kludges = request.match_case ? !in_shown && hit->in_text : !in_shown;
    SetText(kPanel0, ToolText(in_kludges ? "Найдено в кладжах" : "Найдено в тексте"));
    m_find_from = hit->row + 1;
}

void HeaderEditor::Relist(int row)
{
    if (!ListArea())
        return;
    ui::ListView list(*this, kList);
    SelectRow(std::min(row, list.Count() - 1));
}

void HeaderEditor::Cut()
{
    if (ShowToolBox("CutAsk") == ui::kIdNo)
        return;
    const int row = Row();
    SetText(kPanel1, ToolText("Отсечение..."));
    (void)CutAfter(m_program.Guard(), m_paths, row);
    Relist(row);
    SetText(kPanel1, ToolText("Готово"));
}

void HeaderEditor::DeleteSelected()
{
    if (ShowToolBox("DeleteMailsAsk") == ui::kIdNo)
        return;
    const std::vector<int> rows = ui::ListView(*this, kList).SelectedRows();
    if (rows.empty())
        return;
    const int row = Row();
    SetText(kPanel1, ToolText("Удаление..."));
    (void)DeleteRows(m_program.Guard(), m_paths, rows.front(), rows.back());
    Relist(row);
    SetText(kPanel1, ToolText("Готово"));
}

void HeaderEditor::Append()
{
    HdrRecord header{};
    if (!BuildHeader(header))
        return;
    // The mail's stored bytes as the shown source names them.
    const std::span<const std::uint8_t> src =
        m_from_prefix ? std::span<const std::uint8_t>(m_prefix).subspan(kHeaderCopy, kHdrSize)
                      : std::span<const std::uint8_t>(m_header);
    const std::optional<std::string> text =
        ReadMailText(m_paths, le::GetI32(src, H::kTextOffset), le::GetI32(src, H::kTextLength));
    if (!text)
        return;
    const int row = Row();
    (void)AppendMail(m_program.Guard(), m_paths, header, m_prefix, *text);
    Relist(row);
}

void HeaderEditor::Import()
{
    ui::FileDialogRequest request;
    request.filter = ToolText(kFilters);
    request.initial_dir = m_program.Settings().path2import;
    request.must_exist = false;
    const std::optional<std::string> chosen = ui::RunFileDialog(request, this);
    if (!chosen)
        return;
    if (!pw::IsFile(*chosen)) {
        (void)ShowToolBox("ImportMissing", {*chosen});
        return;
    }
    const int row = Row();
    if (EndsWithNoCase(*chosen, ".mes"))
        (void)ImportTextFile(m_program.Guard(), m_paths, *chosen, ListTag());
    else if (EndsWithNoCase(*chosen, ".zvmf"))
        (void)ImportZvmf(m_program.Guard(), m_paths, *chosen, ListTag(),
                         [this](const ArchiveWork& work) { WithArchiveWindow(m_program.Paths(), this, work); });
    Relist(row);
}

void HeaderEditor::CopyToBuffer()
{
    const std::vector<int> rows = ui::ListView(*this, kList).SelectedRows();
    if (!rows.empty())
        (void)basetool::CopyToBuffer(m_paths, m_program.Buffer(), rows.front(), rows.back());
    ShowMail();
}

void HeaderEditor::Paste()
{
    const int row = Row();
    (void)PasteFromBuffer(m_program.Guard(), m_paths, m_program.Buffer());
    Relist(row);
}

}  // namespace basetool
