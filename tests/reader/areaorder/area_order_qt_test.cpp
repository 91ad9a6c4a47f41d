// The manual area order and the scope chooser drawn by the Qt backend off screen in English, German and
// Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "reader/areaorder/area_order_dlg.h"
#include "reader/areaorder/choose_mark_dlg.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class AreaOrderScreens : public testsupport::QtScreenTest
{
protected:
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    testsupport::TempDir m_dir;
};

TEST_F(AreaOrderScreens, BothDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        reader::CAreaOrderDlg order;
        testsupport::ShootDialog(
            order, m_dir.Str(), std::string("area_order_") + l.name + ".png", reader::CAreaOrderDlg::kCancel,
            [](ui::Dialog& d) { d.SetText(reader::CAreaOrderDlg::kText, "RU.FIDO\r\nSU.LINUX\tthe Linux echo\r\n"); },
            300, 250);
        reader::CChooseMarkDlg scope;
        testsupport::ShootDialog(
            scope, m_dir.Str(), std::string("choose_mark_") + l.name + ".png", reader::CChooseMarkDlg::kCancel,
            [](ui::Dialog&) {}, 200, 100);
    }
}

}  // namespace
