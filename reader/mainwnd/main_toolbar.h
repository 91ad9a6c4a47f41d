#pragma once
// The main window's toolbar buttons as the user sees them: each drawn as a face with its picture (or its text,
// while it has one), and the tooltips of the job buttons and the filter button. The three job buttons (mailer,
// tosser, purger) are icon buttons that play the busy animation while their job works.

#include <array>

#include "reader/toolbar/icon_button.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class MainToolbar
{
public:
    // Binds the buttons of the window, which must outlive this object's drawing.
    void Bind(platform::ui::Dialog& window);
    // The icon button of a job button control (mailer, tosser, purger); null for any other id.
    CIconButton* JobButton(int control_id);

private:
    std::array<CIconButton, 3> m_jobs;
};

}  // namespace reader
