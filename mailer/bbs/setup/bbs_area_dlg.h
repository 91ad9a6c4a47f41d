#pragma once
// CBbsAreaDlg: "BBS Areasetup", the file areas the BBS offers its callers (`bbsfare.cfg`): folder, description,
// minimum security level, group letters and file list of each. "Import Pathes" adds the folders of the TIC
// file echoes and of the file-request paths that no area has yet. Save writes the file.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

// The line of an area: five fields and eight TABs. The fields are trimmed; an empty file list becomes the
// folder, a backslash and "files.bbs".
std::string BbsAreaLine(std::string_view directory, std::string_view description, std::string_view level,
                        std::string_view groups, std::string_view list_path);
// The areas with the folders of the TIC echoes (field 3, their description in field 2) and then of the
// request paths (field 0) appended that no area names yet without regard to case; each new area is at level
// 10 without groups and without a file list.
std::vector<std::string> ImportBbsAreas(std::vector<std::string> areas, const std::vector<std::string>& tic_echoes,
                                        const std::vector<std::string>& request_paths);

class CBbsAreaDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kImport = 1048,
        kSet = 1055,
        kGroups = 1084,
        kDescription = 1434,
        kLevel = 1522,
        kListPathBrowse = 1523,
        kDirectory = 1524,
        kListPath = 1525,
        kDirectoryBrowse = 1526,
        kListLabel = 1242,
        kDescriptionLabel = 1243,
        kDirectoryLabel = 1244,
        kListPathLabel = 1245,
        kLevelLabel = 1246,
        kGroupsLabel = 1247,
    };
    static constexpr const char* kDialogKey = "IDD_BBS_AREA";
    static constexpr int kHelpTopic = 86;

    CBbsAreaDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList(const std::vector<std::string>& lines, int select);
    void ShowLine(int index);
    std::optional<std::string> BuildLine();
    void OnAdd();
    void OnSet();
    void OnDelete();
    void OnImport();
    void OnBrowseDirectory();
    void OnBrowseList();
};

}  // namespace mailer
