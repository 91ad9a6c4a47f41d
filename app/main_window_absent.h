#pragma once
// What vesk shows after start-up in a build without the reader: a plain window that says so. Closing it ends
// the run as the main window's exit path would: the message base is saved and closed, the monitor link
// stopped and the end sound played.

#include "platform/ui/dialog.h"

namespace app {

class CReaderAbsentDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kClose = 1,
        kText = 1000,
    };

    CReaderAbsentDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
};

}  // namespace app
