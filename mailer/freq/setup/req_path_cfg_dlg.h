#pragma once
// CReqPathCfgDlg: "Request pathes", the folders the request server serves ("rpathes.cfg": folder, password).
// "Import Pathes" adds the folders of the TIC file echoes and of the BBS file areas that are not served yet.

#include <string>
#include <vector>

#include "mailer/freq/setup/request_list_dlg.h"

namespace mailer {

// The lines with "%s\t\t" appended for field 3 of every TIC echo, then field 0 of every BBS file area, that is
// not empty and not field 0 of a line yet (without regard to case; the lines added count too).
std::vector<std::string> ImportRequestPaths(std::vector<std::string> lines, const std::vector<std::string>& tic_echoes,
                                            const std::vector<std::string>& bbs_areas);

class CReqPathCfgDlg : public RequestListDlg
{
public:
    enum : int {
        kDirectory = 1428,
        kPassword = 1434,
        kImport = 1128,
        kNewEntryFrame = 1300,
        kDirectoryLabel = 1301,
        kPasswordLabel = 1302,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_REQPATH";

    CReqPathCfgDlg();
    static const platform::ui::DialogTemplate& Template();

private:
    void OnBrowse();
    void OnImport();
};

}  // namespace mailer
