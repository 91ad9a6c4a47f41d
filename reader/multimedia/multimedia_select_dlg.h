#pragma once
// "Multimedia element selection": the pictures or the sounds of the multimedia folder that its index files
// describe, to test and, from the editor, to insert as a marker. Opened from the reader's menu it only browses.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

namespace reader {

class CMultimediaSelectDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kInsert = 1,
        kCancel = 2,
        kTest = 4,
        kHelp = 9,
        kList = 1002,
        kWavFiles = 1424,
        kBmpFiles = 1425,
        kOnMailShown = 1426,
        kOnLineShown = 1427,
        kOnDoubleClick = 1428,
        kOptionsFrame = 2612,
    };
    static constexpr int kTemplateId = 233;
    static constexpr const char* kDialogKey = "IDD_MM_SELECTION";
    static constexpr int kHelpContext = 73;

    // browse_only: opened from the reader's menu, Insert and the play options are greyed.
    explicit CMultimediaSelectDlg(bool browse_only);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Fill();
    void TestSelected();
    bool Pictures() const;
    std::string SelectedName() const;

    bool m_browse_only;
};

// The marker text the last selection dialog gave: set by Insert, empty after Cancel.
std::string& MultimediaSelection();

// The comma-separated parts of an index line, the blanks around each taken off.
std::vector<std::string> IndexLineParts(std::string_view line);
// The element lines of the index files: lines that begin with a blank, ';' or '/' and lines of 3 characters or
// fewer are left out.
std::vector<std::string> MultimediaElementLines(const std::string& folder);
// The list row of a file: "name TAB ID TAB description" from the first element line that begins with its name
// (without regard to case) and holds five comma-separated parts; empty when there is none.
std::string MultimediaElementRow(std::string_view file_name, const std::vector<std::string>& lines);

}  // namespace reader
