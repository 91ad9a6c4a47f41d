// Every dialog template of the program, in English, German and Russian (texts from "lang.def" by control id),
// drawn by the Qt backend offscreen in the dialog font: no static text, button, check box, radio button or
// frame title may be cut. Each window is kept as a PNG under the build's screenshots/templates folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "platform/ui/dialog.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using platform::win::CodePage;

struct Language
{
    int number;
    const char* tag;
    platform::win::CodePagePair pages;
};
const Language kLanguages[] = {
    {core::kLangEnglish, "en", {CodePage::Cp437, CodePage::Cp1252}},
    {core::kLangGerman, "de", {CodePage::Cp437, CodePage::Cp1252}},
    {core::kLangRussian, "ru", {CodePage::Cp866, CodePage::Cp1251}},
};

std::string NameOf(const ui::DialogTemplate& t)
{
    return t.key.empty() ? "template " + std::to_string(t.id) : t.key;
}

// The language table's entries for a language (none for English).
std::vector<std::string> TableOf(int language)
{
    if (language == core::kLangEnglish)
        return {};
    const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
    return core::ParseLanguageSection(file, language).entries;
}

// Where the dialog's block starts, found as the translation finds it; npos when the table has none.
std::size_t BlockOf(const std::vector<std::string>& table, const std::string& key)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!key.empty() && table[i].compare(0, key.size(), key) == 0)
            return i;
    return std::string::npos;
}

std::string Utf8(const std::string& ansi, const Language& language)
{
    return platform::win::ToUtf8(ansi, language.pages.ansi);
}

class TemplateWalk : public testsupport::QtScreenTest
{
protected:
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        platform::win::SetCodePages({CodePage::Cp866, CodePage::Cp1251});
        QtScreenTest::TearDown();
    }
};

TEST_F(TemplateWalk, EveryTemplateFileHasARegisteredTemplate)
{
    std::set<std::string> registered;
    for (const auto& r : ui::RegisteredTemplates())
        registered.insert(fs::path(r.source_file).filename().string());
    int template_files = 0;
    const fs::path root = testsupport::SourceDir();
    for (const char* folder : {"platform", "core", "reader", "mailproc", "mailer", "archive", "basetool", "app"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            const std::string suffix = "_template.cpp";
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            ++template_files;
            const std::string dialog_file = name.substr(0, name.size() - suffix.size()) + ".cpp";
            EXPECT_TRUE(registered.count(dialog_file))
                << fs::relative(entry.path(), root).string() << " holds a template that no TemplateRegistration in "
                << dialog_file << " names; register it there and link its library whole into this test";
        }
    }
    EXPECT_GE(template_files, 15);
}

TEST_F(TemplateWalk, TranslatedControlsExistAndEachLanguageBlockHoldsTheirTexts)
{
    for (const Language& language : kLanguages) {
        if (language.number == core::kLangEnglish)
            continue;
        const std::vector<std::string> table = TableOf(language.number);
        ASSERT_FALSE(table.empty()) << language.tag;
        for (const auto& r : ui::RegisteredTemplates()) {
            const ui::DialogTemplate& t = r.get();
            SCOPED_TRACE(NameOf(t) + " (" + language.tag + ")");
            std::set<int> ids;
            for (const auto& c : t.controls) {
                // Texts that the dialog never addresses may share an id; no other control may.
                EXPECT_TRUE(ids.insert(c.id).second || c.id == 0) << "control id " << c.id << " twice";
            }
            for (const int id : r.translated_ids)
                EXPECT_TRUE(ids.count(id)) << "translated control " << id << " is not in the template";
            const std::size_t block = BlockOf(table, t.key);
            if (block == std::string::npos || r.translated_ids.empty())
                continue;
            // The block: key, caption, one text per control; the next entry, if any, is the next dialog's key.
            const std::size_t next = block + 2 + r.translated_ids.size();
            ASSERT_LE(next, table.size()) << "the block holds fewer texts than the dialog translates";
            if (next < table.size()) {
                EXPECT_EQ(table[next].rfind("IDD_", 0), 0u)
                    << "the block holds more texts than the dialog translates: \"" << table[next] << "\"";
            }
        }
    }
}

TEST_F(TemplateWalk, EveryTextFitsItsControlInEveryLanguage)
{
    const fs::path shots = fs::path(testsupport::BinaryDir()) / "screenshots" / "templates";
    fs::create_directories(shots);
    ASSERT_GE(ui::RegisteredTemplates().size(), 15u);
    for (const Language& language : kLanguages) {
        platform::win::SetCodePages(language.pages);
        core::SetUiLanguage(language.number);
        core::SetLanguageTable(TableOf(language.number));
        for (const auto& r : ui::RegisteredTemplates()) {
            const ui::DialogTemplate& t = r.get();
            SCOPED_TRACE(NameOf(t) + " (" + language.tag + ")");
            ui::Dialog d(t);
            ASSERT_TRUE(d.Create());
            core::TranslateDialog(d, t.key, r.translated_ids);
            d.ShowWindow(true);
            for (const ui::ClippedText& clip : d.ClippedTexts()) {
                ADD_FAILURE() << NameOf(t) << " (" << language.tag << "): control " << clip.control_id << " \""
                              << Utf8(clip.text, language) << "\" needs " << clip.needed.width << "x"
                              << clip.needed.height << " pixels, has " << clip.available.width << "x"
                              << clip.available.height;
            }
            std::string file = NameOf(t) + "_" + language.tag + ".png";
            for (char& c : file)
                if (c == ' ')
                    c = '_';
            EXPECT_TRUE(d.SaveImage((shots / file).string()));
            d.DestroyWindow();
        }
    }
}

}  // namespace
