#include "tests/support/dialog_shots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "platform/ui/dialog.h"
#include "tests/support/dialog_script.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace ui = platform::ui;

void UseLanguage(int language)
{
    const std::string file = ReadFileText(SourceDir() + "/data/lang.def");
    core::SetLanguageTable(language == core::kLangEnglish ? std::vector<std::string>{}
                                                          : core::ParseLanguageSection(file, language).entries);
    core::SetUiLanguage(language);
}

void ShootDialog(ui::Dialog& dialog, const std::string& folder, const std::string& file, int leave,
                 const std::function<void(ui::Dialog&)>& fill, int min_width, int min_height)
{
    const std::string png = (std::filesystem::path(folder) / file).string();
    (void)RunScripted(dialog, [&](ui::Dialog& d) {
        fill(d);
        EXPECT_TRUE(d.SaveImage(png));
        d.Click(leave);
    });
    int width = 0, height = 0;
    ASSERT_TRUE(PngSize(png, width, height));
    EXPECT_GT(width, min_width);
    EXPECT_GT(height, min_height);
    std::filesystem::copy_file(png, ScreenshotsDir() / file, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testsupport
