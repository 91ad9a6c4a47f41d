#pragma once
// CExtSearchDlg: the extended search, a resizable window for the whole run. Its query (up to 99 condition lines)
// runs over the chosen areas on a thread of its own while the user goes on reading; the hits fill the result list,
// and a click on one opens its mail in the main window. The thread reaches the controls only through the window
// layer, with its progress and counter merged into one pending update.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"
#include "reader/search/result_format.h"

namespace reader {

class CExtSearchDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kHide = 2,
        kHelp = 9,
        kField = 1000,
        kOperator = 1001,
        kNot = 1002,
        kCase = 1003,
        kTextLabel = 1004,
        kPattern = 1005,
        kQueryLabel = 1006,
        kQueryList = 1007,
        kAdd = 1008,
        kChange = 1009,
        kDelete = 1010,
        kClearQuery = 1011,
        kLoadQuery = 1012,
        kSaveQuery = 1013,
        kAreaLabel = 1014,
        kAreaList = 1015,
        kSelectAll = 1016,
        kClearAll = 1017,
        kLimitLabel = 1018,
        kLimit = 1019,
        kAnd = 1020,
        kMarkFound = 1021,
        kMarkRead = 1022,
        kProcDeleted = 1023,
        kCopyLabel = 1024,
        kCopyTo = 1025,
        kPickArea = 1026,
        kStart = 1027,
        kStop = 1028,
        kProgress = 1029,
        kStatus = 1030,
        kCounter = 1031,
        kResultLabel = 1032,
        kResults = 1033,
        kLoadResults = 1034,
        kSaveResults = 1035,
        kClearResults = 1036,
        kNext = 1037,
        kConfig = 1038,
    };
    static constexpr const char* kDialogKey = "IDD_EXT_SEARCH";
    static constexpr int kHelpTopic = 67;
    // The bound of the wait for a running search at exit.
    static constexpr int kStopWaitMs = 2000;

    CExtSearchDlg();
    ~CExtSearchDlg() override;
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // ---- the operations of the menu, the buttons and the scripts
    bool StartSearch();
    void StopSearch();
    bool LoadQuery(const std::string& path);
    bool SaveQuery(const std::string& path);
    bool SaveResults(const std::string& path);
    bool LoadResults(const std::string& path);
    void ClearResults();
    void ClearQuery();
    void SelectAllAreas();
    void DeselectAllAreas();
    // The first row of the area list whose text begins with the prefix (without regard to case) selected or
    // deselected; false when none does.
    bool SelectAreaByPrefix(const std::string& prefix, bool select);
    void ShowFirstResult();
    void ShowNextResult();
    void Localize();

    // Shown when hidden, hidden when shown; the menu item's check mark follows.
    void Toggle();
    void ShowSearch(bool show);
    // The pattern field, as the simple search hands its pattern over.
    void SetPattern(const std::string& pattern);
    bool Searching() const { return m_run->running.load(); }
    // Sets the stop flag and waits for the search to end, at most the bound; false when it did not end in time.
    bool StopAndWait(int milliseconds);
    // Waits for a running search to end, at most the bound; true when none runs.
    bool WaitForSearchEnd(int milliseconds);
    // The rows of the result list and what opens each.
    const std::vector<std::string>& ResultRows() const { return m_rows; }
    const std::vector<ResultKey>& ResultKeys() const { return m_keys; }

private:
    struct Pending;
    class Report;
    // What the thread shares with the window; the thread holds it too, so a thread that outlives the window (at
    // the process end) still finds it.
    struct RunState
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> running{false};
        std::mutex done_lock;
        std::condition_variable done_signal;
        bool done = true;  // under done_lock
    };

    void FillFields();
    void OnFieldChanged();
    void OnQuerySelected();
    std::string ConditionOfControls(std::string& key);
    std::vector<std::string> QueryLines() const;
    void AddQueryRow(const std::string& line, int at = -1);
    void OnAdd();
    void OnChange();
    void OnDelete();
    void FillAreas();
    void SetColumnTitles();
    void AddResult(const std::string& row, const ResultKey& key);
    void OpenResult(int row);
    void FlushPending();
    void OnPickArea();
    void OnLoadQueryButton();
    void OnSaveQueryButton();
    void OnLoadResultsButton();
    void OnSaveResultsButton();
    void Join();

    std::vector<core::ControlLayout> m_layout;
    bool m_columns_made = false;
    std::vector<std::string> m_rows;
    std::vector<ResultKey> m_keys;

    std::thread m_thread;
    std::shared_ptr<RunState> m_run = std::make_shared<RunState>();
    // What the thread has to show, merged until the user-interface thread takes it.
    std::shared_ptr<Pending> m_pending;
};

}  // namespace reader
