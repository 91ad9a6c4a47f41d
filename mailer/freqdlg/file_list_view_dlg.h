#pragma once
// CFilelistRequestDlg: "Select files to request", a remote system's file list of any size shown page by page
// from its line index, searched from the caret, with the names picked collected for a request. "OEM" reads the
// bytes through the OEM table, "ANSI" shows them as they are.

#include <array>
#include <cstddef>
#include <string>

#include "core/dialogs/control_layout.h"
#include "mailer/freqdlg/file_list_index.h"
#include "mailer/freqdlg/nav_edit.h"
#include "platform/ui/dialog.h"

namespace mailer {

class CFilelistRequestDlg : public platform::ui::Dialog, public NavTarget
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kGotoLine = 1016,
        kFindSensitive = 1017,
        kPageUpButton = 1034,
        kAdd = 1046,
        kViewer = 1078,
        kNames = 1193,
        kSearch = 1194,
        kFindInsensitive = 1195,
        kLineNumber = 1205,
        kScrollBar = 1206,
        kTop = 1207,
        kBottom = 1208,
        kPageDownButton = 1209,
        kAnsi = 1560,
        kOem = 1561,
    };
    static constexpr const char* kDialogKey = "IDD_FILELIST_REQUEST";
    static constexpr int kHelpContext = 17;
    static constexpr int kLinesPerScrollUnit = 5;
    static constexpr int kLinePixels = 8;
    static constexpr int kNoticeMs = 400;
    static constexpr std::size_t kLayoutSize = 20;

    // path: the stored file list.
    explicit CFilelistRequestDlg(std::string path);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    void LineUp() override;
    void LineDown() override;
    void PageUp() override;
    void PageDown() override;
    void ScrollToTop() override;
    void ScrollToEnd() override;
    void ShowFrom(std::size_t line);

    // The chosen names, blank-separated; empty after Cancel.
    const std::string& Result() const { return m_result; }
    std::size_t TopLine() const { return m_top; }
    std::size_t LineCount() const { return m_index.LineCount(); }
    int LinesPerPage() const { return m_lines_per_page; }

private:
    std::size_t MaxTop() const;
    void ComputeLinesPerPage();
    void OnScroll();
    void OnGotoLine();
    void Find(bool case_sensitive);
    void OnAddSelection();
    void Close(bool keep_result);

    std::string m_path;
    FileListIndex m_index;
    FileListReader m_reader;
    bool m_indexed = false;
    std::size_t m_top = 0;
    int m_lines_per_page = 1;
    std::string m_result;
    CNavEdit m_viewer;
    std::array<core::ControlLayout, kLayoutSize> m_layout;
};

}  // namespace mailer
