#include "basetool/archive_window.h"

#include "basetool/archive_progress_dlg.h"

namespace basetool {

void WithArchiveWindow(const ToolPaths& paths, platform::ui::Dialog* owner, const ArchiveWork& work)
{
    ArchiveProgressDlg window(paths, false);
    const bool shown = window.Create(owner);
    if (shown)
        window.ShowWindow(true);
    struct Closer
    {
        ArchiveProgressDlg& window;
        ~Closer()
        {
            if (window.HasWindow())
                window.DestroyWindow();
        }
    } closer{window};
    work(shown ? window.Callback() : ArchiveProgress{});
}

}  // namespace basetool
