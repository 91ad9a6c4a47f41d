#pragma once
// CAreaSelectDlg: the choice of another area, from the full list of areas with their mail counts or from the
// user's own display list ("udefdef.cfg"), which the user orders and divides by comment lines. It runs as an
// ordinary dialog or as a borderless drop-down laid over the main window's lists; the choice goes into
// CurrentArea's area index.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace reader {

class CAreaSelectDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kFullList = 1201,
        kUserList = 1202,
        kUserDisplay = 1203,
        kSave = 1204,
        kRest = 1205,
        kCommentLabel = 1206,
        kComment = 1207,
        kAdd = 1208,
        kDelete = 1209,
        kUp = 1210,
        kDown = 1211,
        kTraffic = 1212,
    };
    static constexpr const char* kDialogKey = "IDD_AREASELECT";
    static constexpr int kHelpContext = 68;
    // A click into the drop-down's list chooses the row it selects, once the list has taken the click.
    static constexpr int kPickTimer = 1;

    // The ordinary dialog.
    CAreaSelectDlg();
    // The drop-down: below and right of the anchor (screen pixels) up to the main window's right edge
    // (window_right, less a scroll bar, the frame and 6 pixels).
    CAreaSelectDlg(const platform::ui::Rect& anchor, int window_right, int frame_width);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;

    bool DropDown() const { return m_drop_down; }

private:
    CAreaSelectDlg(platform::ui::DialogTemplate tmpl, bool drop_down);
    void PlaceDropDown();
    void ShowView(bool user);
    void FillUserList(int select);
    int SelectedUserLine() const;
    void AddComment();
    void DeleteLine();
    void MoveLine(int step);
    void AddRest();
    void Save();
    void Close(int result);

    bool m_drop_down = false;
    platform::ui::Rect m_anchor;
    int m_window_right = 0;
    int m_frame_width = 0;
    std::vector<std::string> m_rows;  // the full list, one row per area in area order
};

// Runs the selection: the drop-down placed against the anchor (in the main window's client pixels), or the
// ordinary dialog (no main window, or drop_down false). True with the chosen area's index in CurrentArea.
bool RunAreaSelection(bool drop_down, const platform::ui::Dialog* main_window,
                      const platform::ui::Rect& anchor_in_client);

}  // namespace reader
