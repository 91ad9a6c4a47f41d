// The main window's template: data only. The code lays every control out again for the window's size.
#include "reader/mainwnd/main_reader_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CMainReaderDlg::Template()
{
    using namespace platform::ui;
    constexpr unsigned kList = style::OwnerDraw | style::NoData;
    constexpr unsigned kField = style::ReadOnly | style::NoTabStop;
    constexpr unsigned kTool = style::NoTabStop | style::OwnerDraw;
    static const DialogTemplate t{
        kTemplateId,
        "Vesk/2001",
        kDialogKey,
        {0, 0, 430, 300},
        {
            {Kind::ListBox, ctl::kSubjectList, {36, 17, 390, 90}, "", kList | style::MultiSelect | style::VScroll},
            {Kind::ListBox, ctl::kSideList, {26, 17, 10, 90}, "", kList | style::NoTabStop},
            {Kind::Static, ctl::kAreaCaption, {115, 3, 220, 9}},
            {Kind::Static, ctl::kStatusText, {230, 3, 106, 9}, "", style::Hidden},
            {Kind::Static, ctl::kMailCounter, {340, 3, 86, 9}, "", style::Right},
            {Kind::Check, ctl::kAttributes, {26, 110, 10, 10}, "A", style::PushLike | style::NoTabStop},
            {Kind::Static, ctl::kFromLabel, {36, 110, 30, 10}, "From:"},
            {Kind::Edit, ctl::kSender, {68, 110, 170, 10}, "", kField},
            {Kind::Edit, ctl::kOrigin, {240, 110, 80, 10}, "", kField},
            {Kind::Edit, ctl::kDate, {322, 110, 104, 10}, "", kField},
            {Kind::Check, ctl::kHiddenLines, {26, 121, 10, 10}, "H", style::PushLike | style::NoTabStop},
            {Kind::Static, ctl::kToLabel, {36, 121, 30, 10}, "To:"},
            {Kind::Edit, ctl::kRecipient, {68, 121, 170, 10}, "", kField},
            {Kind::Edit, ctl::kDestination, {240, 121, 80, 10}, "", kField},
            {Kind::Edit, ctl::kReceived, {322, 121, 104, 10}, "", kField},
            {Kind::Check, ctl::kDeleted, {26, 132, 10, 10}, "D", style::PushLike | style::NoTabStop},
            {Kind::Static, ctl::kSubjectLabel, {36, 132, 30, 10}, "Subject:"},
            {Kind::Edit, ctl::kSubject, {68, 132, 170, 10}, "", kField},
            {Kind::Edit, ctl::kLocation, {240, 132, 186, 10}, "", kField},
            {Kind::ListBox, ctl::kTextList, {26, 145, 400, 152}, "", kList | style::MultiSelect | style::VScroll},
            {Kind::Edit, ctl::kClipboardEdit, {0, 0, 10, 10}, "", style::Hidden | style::NoTabStop},
            {Kind::Button, ctl::kMailerJob, {1, 0, 25, 16}, "", kTool},
            {Kind::Button, ctl::kTosserJob, {27, 0, 25, 16}, "", kTool},
            {Kind::Button, ctl::kPurgerJob, {53, 0, 25, 16}, "", kTool},
            {Kind::Button, ctl::kPreviousMail, {79, 0, 17, 16}, "", kTool},
            {Kind::Button, ctl::kNextMail, {97, 0, 17, 16}, "", kTool},
            {Kind::Button, ctl::kAnswer, {1, 17, 25, 16}, "", kTool},
            {Kind::Button, ctl::kAnswerOriginal, {1, 34, 25, 16}, "", kTool},
            {Kind::Button, ctl::kAreaSelection, {1, 51, 25, 16}, "", kTool},
            {Kind::Check, ctl::kFilter, {1, 68, 25, 16}, "", style::PushLike | kTool},
            {Kind::Button, ctl::kAutoSave, {1, 85, 25, 16}, "", kTool},
            {Kind::Button, ctl::kSearch, {1, 102, 25, 16}, "", kTool},
            {Kind::Button, ctl::kFileRequest, {1, 119, 25, 16}, "", kTool},
            {Kind::Button, ctl::kUser1, {1, 136, 25, 16}, "", kTool},
            {Kind::Button, ctl::kUser2, {1, 153, 25, 16}, "", kTool},
            {Kind::Button, ctl::kUser3, {1, 170, 25, 16}, "", kTool},
            {Kind::Button, ctl::kUser4, {1, 187, 25, 16}, "", kTool},
            {Kind::Button, ctl::kUser5, {1, 204, 25, 16}, "", kTool},
            {Kind::Button, ctl::kExit, {1, 221, 25, 16}, "", kTool},
            {Kind::Button, ctl::kStopScript, {1, 238, 25, 16}, "", kTool},
            // Over their buttons, so after them.
            {Kind::Animation, ctl::kMailerBusy, {1, 0, 25, 16}, "", style::Hidden},
            {Kind::Animation, ctl::kTosserBusy, {27, 0, 25, 16}, "", style::Hidden},
            {Kind::Animation, ctl::kPurgerBusy, {53, 0, 25, 16}, "", style::Hidden},
        },
        dialog_style::Resizable | dialog_style::MinimizeBox | dialog_style::MaximizeBox};
    return t;
}

}  // namespace reader
