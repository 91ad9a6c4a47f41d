#include "mailproc/bundles/packer_cfg_dlg.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/settings/profile_settings.h"
#include "mailproc/bundles/archive_library.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CPackerCfgDlg;

constexpr int kTranslated[] = {D::kNameLabel,     D::kPackLabel, D::kUnpackLabel, D::kSignatureLabel,
                               D::kEnableBuiltin, D::kAdd,       D::kSet,         D::kDelete,
                               D::kDefault,       D::kSave,      D::kCancel,      D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CPackerCfgDlg::Template, kTranslated};

int SignatureId(std::size_t byte)
{
    return D::kSignature0 + static_cast<int>(byte);
}

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

bool IsSignatureText(std::string_view field)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    if (field.empty())
        return true;
    return field.size() == 2 && kDigits.find(field[0]) != std::string_view::npos &&
           kDigits.find(field[1]) != std::string_view::npos;
}

bool IsPackerCommand(std::string_view command)
{
    return command.find("%f") != std::string_view::npos && command.find("%p") != std::string_view::npos;
}

PackerFieldsError CheckPackerFields(const PackerFields& fields)
{
    if (!std::all_of(fields.signature.begin(), fields.signature.end(), IsSignatureText))
        return PackerFieldsError::NotHex;
    if (!IsPackerCommand(fields.pack_command))
        return PackerFieldsError::WrongPackCommand;
    if (!IsPackerCommand(fields.unpack_command))
        return PackerFieldsError::WrongUnpackCommand;
    return PackerFieldsError::None;
}

std::string FormatPackerLine(const PackerFields& fields)
{
    std::string line = fields.name + '\t' + fields.pack_command + '\t' + fields.unpack_command;
    for (const std::string& byte : fields.signature)
        line += '\t' + byte;
    // Through a table row, so the list shows what the table will hold.
    core::PackerEntry entry;
    core::SetPackerEntry(entry, line);
    return core::PackerLine(entry);
}

PackerFields SplitPackerLine(std::string_view line)
{
    PackerFields fields;
    fields.name = Field(line, 0);
    fields.pack_command = Field(line, 1);
    fields.unpack_command = Field(line, 2);
    for (std::size_t i = 0; i < fields.signature.size(); ++i)
        fields.signature[i] = Field(line, static_cast<int>(3 + i));
    return fields;
}

std::vector<std::string> PackerTableLines(const core::PackerRows& rows)
{
    std::vector<std::string> lines;
    for (const core::PackerEntry& row : rows) {
        if (row.name.empty())
            break;
        lines.push_back(core::PackerLine(row));
    }
    return lines;
}

CPackerCfgDlg::CPackerCfgDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
    On(kHelp, ui::Notify::Clicked, [this] {
        if (open_help)
            open_help();
    });
}

bool CPackerCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({50, 200, 900});
    ui::Edit(*this, kName).LimitText(static_cast<int>(core::kMaxPackerName));
    ui::Edit(*this, kPackCommand).LimitText(static_cast<int>(core::kMaxPackerCommand));
    ui::Edit(*this, kUnpackCommand).LimitText(static_cast<int>(core::kMaxPackerCommand));
    for (std::size_t i = 0; i < core::kSignatureBytes; ++i)
        ui::Edit(*this, SignatureId(i)).LimitText(2);

    if (core::PackerTable()[0].name.empty())
        core::LoadPackerTable(true);
    FillList(PackerTableLines(core::PackerTable()));
    SetCheck(kEnableBuiltin, core::ProfileGetInt(core::ProfileSection::Tosser, "EnableBuiltinArc", 0) != 0 ? 1 : 0);
    Enable(kEnableBuiltin, ArchiveLibraryLoaded());
    SelectLine(0);
    return true;
}

void CPackerCfgDlg::OnOK()
{
    ui::ListBox list(*this, kList);
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Text(i));
    core::ProfileWriteSectionText(core::ProfileSection::Packers, core::BuildProfileSectionText(lines));
    core::ProfileWriteInt(core::ProfileSection::Tosser, "EnableBuiltinArc", GetCheck(kEnableBuiltin) ? 1 : 0, false);
    core::LoadPackerTable(false);
    EndDialog(ui::kIdOk);
}

void CPackerCfgDlg::OnCancel()
{
    core::LoadPackerTable(false);
    EndDialog(ui::kIdCancel);
}

void CPackerCfgDlg::FillList(const std::vector<std::string>& lines)
{
    ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& line : lines)
        list.AddString(line);
}

// The table holds 20 rows; Add is offered while there is room, so that no row is dropped when it is read.
void CPackerCfgDlg::SelectLine(int index)
{
    ui::ListBox list(*this, kList);
    if (index >= list.Count())
        index = list.Count() - 1;
    list.SetCurSel(index);
    ShowLine(index);
    Enable(kAdd, list.Count() < core::kPackerRows);
}

void CPackerCfgDlg::ShowLine(int index)
{
    const PackerFields fields = index < 0 ? PackerFields{} : SplitPackerLine(ui::ListBox(*this, kList).Text(index));
    SetText(kName, fields.name);
    SetText(kPackCommand, fields.pack_command);
    SetText(kUnpackCommand, fields.unpack_command);
    for (std::size_t i = 0; i < fields.signature.size(); ++i)
        SetText(SignatureId(i), fields.signature[i]);
}

PackerFields CPackerCfgDlg::ReadFields() const
{
    PackerFields fields;
    fields.name = Text(kName);
    fields.pack_command = Text(kPackCommand);
    fields.unpack_command = Text(kUnpackCommand);
    for (std::size_t i = 0; i < fields.signature.size(); ++i)
        fields.signature[i] = Text(SignatureId(i));
    return fields;
}

std::string CPackerCfgDlg::AcceptedLine()
{
    const PackerFields fields = ReadFields();
    switch (CheckPackerFields(fields)) {
    case PackerFieldsError::None: return FormatPackerLine(fields);
    case PackerFieldsError::NotHex: (void)core::ShowMessage("E_NOTHEX"); break;
    case PackerFieldsError::WrongPackCommand:
        (void)core::ShowMessage("E_WRPACKCFG", fields.name, fields.pack_command);
        break;
    case PackerFieldsError::WrongUnpackCommand:
        (void)core::ShowMessage("E_WRPACKCFG", fields.name, fields.unpack_command);
        break;
    }
    return {};
}

void CPackerCfgDlg::OnAdd()
{
    ui::ListBox list(*this, kList);
    if (list.Count() >= core::kPackerRows)
        return;
    const std::string line = AcceptedLine();
    if (line.empty())
        return;
    SelectLine(list.AddString(line));
}

void CPackerCfgDlg::OnSet()
{
    ui::ListBox list(*this, kList);
    const int index = list.CurSel();
    if (index < 0)
        return;
    const std::string line = AcceptedLine();
    if (line.empty())
        return;
    list.SetText(index, line);
    SelectLine(index);
}

void CPackerCfgDlg::OnDelete()
{
    ui::ListBox list(*this, kList);
    const int index = list.CurSel();
    if (index < 0)
        return;
    list.DeleteString(index);
    SelectLine(index);
}

void CPackerCfgDlg::OnDefault()
{
    core::PackerRows rows;
    core::LoadPackerTable(rows, {}, true);
    FillList(PackerTableLines(rows));
    SelectLine(0);
}

}  // namespace mailproc
