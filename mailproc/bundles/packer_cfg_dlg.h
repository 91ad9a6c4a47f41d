#pragma once
// CPackerCfgDlg: the setup of the packer table, "Packer configuration". The list shows one line per packer
// (name, pack command, unpack command, ten signature bytes, TAB-separated, a byte as two hexadecimal digits or
// empty for "any byte"); the fields below edit one line. Save writes the whole list as profile section
// `Packers` and the built-in packer switch; the program's table is then read anew from the profile.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/packers/packer_table.h"
#include "platform/ui/dialog.h"

namespace mailproc {

// The texts of one line in the edit fields.
struct PackerFields
{
    std::string name;
    std::string pack_command;
    std::string unpack_command;
    std::array<std::string, core::kSignatureBytes> signature;
};

// A signature field: empty ("any byte") or two characters of "0123456789ABCDEF".
bool IsSignatureText(std::string_view field);
// A command names both the archive ("%f") and the files or folder ("%p").
bool IsPackerCommand(std::string_view command);

enum class PackerFieldsError {
    None,
    NotHex,              // a signature field is neither empty nor two hexadecimal digits
    WrongPackCommand,    // the pack command lacks "%f" or "%p"
    WrongUnpackCommand,  // the unpack command lacks one of them
};
PackerFieldsError CheckPackerFields(const PackerFields& fields);

// The list line of the fields, as the packer table holds it (texts cut to their widths); the fields of a line.
std::string FormatPackerLine(const PackerFields& fields);
PackerFields SplitPackerLine(std::string_view line);

// The lines of the used rows, up to the first row without a name.
std::vector<std::string> PackerTableLines(const core::PackerRows& rows);

class CPackerCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1000,
        kName = 1001,
        kPackCommand = 1002,
        kUnpackCommand = 1003,
        kSignature0 = 1004,  // kSignature0 + i: byte i, up to 1013
        kEnableBuiltin = 1014,
        kAdd = 1015,
        kSet = 1016,
        kDelete = 1017,
        kDefault = 1018,
        kNameLabel = 1019,
        kPackLabel = 1020,
        kUnpackLabel = 1021,
        kSignatureLabel = 1022,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_PACKER";

    CPackerCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    // The help topic, bound by the program.
    std::function<void()> open_help;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList(const std::vector<std::string>& lines);
    void ShowLine(int index);
    PackerFields ReadFields() const;
    // The line of the edit fields, or empty after the message that says what is wrong.
    std::string AcceptedLine();
    void SelectLine(int index);
    void OnAdd();
    void OnSet();
    void OnDelete();
    void OnDefault();
};

}  // namespace mailproc
