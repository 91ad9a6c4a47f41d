#pragma once
// CFilelistImportDlg: "Import a new Filelist". A packed list from the file-list folder is unpacked into the work
// folder "tmp/flst" and one of its files, or a list already unpacked elsewhere, is stored as the list of an
// address ("<address folder form>.filelist" in the utility folder), replacing an older one.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

// The stored list of an address: UtilPath + "%d_%d_%d_%d.filelist" ("%d_%d_%d" for point 0).
std::string StoredFileListPath(const std::string& util, int zone, int net, int node, int point);

class CFilelistImportDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kImport = 1,
        kCancel = 2,
        kHelp = 9,
        kPacked = 1035,
        kAddress = 1078,
        kBrowseFile = 1093,
        kUnpacked = 1196,
        kFilePath = 1217,
        kSearch = 1359,
        kBrowseFolder = 1673,
        kFolder = 1674,
        kExtract = 1675,
        kPackedLabel = 1300,
        kUnpackedLabel = 1301,
        kFileLabel = 1302,
        kAddressLabel = 1303,
    };
    static constexpr const char* kDialogKey = "IDD_ADD_FILELIST";
    static constexpr int kHelpContext = 17;

    // base: BasePath (the work folder lies below it); util: UtilPath.
    CFilelistImportDlg(std::string base, std::string util);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    std::string WorkFolder() const;

private:
    void ListPacked();
    void OnExtract();
    void OnBrowseFile();
    void OnBrowseFolder();
    void OnSearch();
    void EmptyWorkFolder() const;

    std::string m_base;
    std::string m_util;
    std::string m_folder;
    std::vector<std::string> m_packed;
    std::vector<std::string> m_unpacked;
};

}  // namespace mailer
