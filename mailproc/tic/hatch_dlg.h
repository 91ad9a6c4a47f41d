#pragma once
// CHatchDlg: sending a file into a file echo, "File 'hatch' dialog". The user names the file, picks the echo from
// "tics.cfg", writes or imports its description (the archive's "file_id.diz") and sends it: the uplink of the
// echo gets a TIC and the file on its transfer list.

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace mailproc {

// The description as it goes into the TIC: trimmed, each CR LF turned into ". ".
std::string HatchDescription(std::string_view text);
// A "file_id.diz" as one description line: each line end (CR LF, CR or LF) a blank, trimmed.
std::string DizDescription(std::string_view text);

class CHatchDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSend = 1,
        kCancel = 2,
        kFile = 1000,
        kBrowse = 1001,
        kEchoes = 1002,
        kDescription = 1003,
        kReplaces = 1004,
        kMagic = 1005,
        kDeleteAfter = 1006,
        kImport = 1007,
        kFileLabel = 1008,
        kEchoesLabel = 1009,
        kDescriptionLabel = 1010,
        kReplacesLabel = 1011,
        kMagicLabel = 1012,
    };
    static constexpr const char* kDialogKey = "IDD_HATCHDLG";
    // The folder under BasePath the description import unpacks into.
    static constexpr const char* kImportFolder = "_TMP";
    static constexpr int kNoticeMs = 200;

    CHatchDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    // Send.
    void OnOK() override;

private:
    void OnBrowse();
    void OnImport();
};

}  // namespace mailproc
