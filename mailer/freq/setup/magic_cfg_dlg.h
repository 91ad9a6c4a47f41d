#pragma once
// CMagicCfgDlg: "Magics configuration", the magic names the request server answers ("magics.cfg": name, a path
// with a mask, password). "Export" writes the list as a text for callers.

#include <string>
#include <vector>

#include "mailer/freq/setup/request_list_dlg.h"

namespace mailer {

// The export text: "%-20s %-55s %s" and a line feed per magic with name, path and password, the password with
// "!" in front when it is longer than one character.
std::string MagicExportText(const std::vector<std::string>& lines);

class CMagicCfgDlg : public RequestListDlg
{
public:
    enum : int {
        kPath = 1428,
        kName = 1433,
        kPassword = 1434,
        kExport = 1056,
        kNewEntryFrame = 1300,
        kNameLabel = 1301,
        kPathLabel = 1302,
        kPasswordLabel = 1303,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_MAGIC";
    static constexpr int kNoticeMs = 400;

    CMagicCfgDlg();
    static const platform::ui::DialogTemplate& Template();

private:
    void OnBrowse();
    void OnExport();
};

}  // namespace mailer
