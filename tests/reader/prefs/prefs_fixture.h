#pragma once
// A fresh data folder with "vesk.ini", the message catalog and the window layer without a screen, for the tests
// of the preference dialogs; the settings of the run are read again from the empty profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/lang/ui_language.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "reader/reading/reader_switches.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace prefs_test {

class PrefsTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
        platform::ui::testing::Reset();
        platform::ui::testing::SetManualTimers(true);
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::SetUiLanguage(core::kLangEnglish);
        core::LoadColorSettings();
        core::LoadEditorSettings();
        reader::LoadReaderSwitches();
    }
    void TearDown() override
    {
        platform::ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    // Runs the dialog with the script acting as the user; the dialog's result.
    template <class D> int Run(D& dialog, const std::function<void(D&)>& script)
    {
        platform::ui::testing::ExpectDialog(dialog.Key(), [&](platform::ui::Dialog&) { script(dialog); });
        return dialog.DoModal();
    }
    std::string Ini() const { return m_dir / "vesk.ini"; }
    // The keys of a section of "vesk.ini" as crudini lists them, sorted.
    std::vector<std::string> Keys(const std::string& section) const
    {
        const auto r = testsupport::RunPeer({"crudini", "--get", Ini(), section});
        std::vector<std::string> keys;
        std::size_t start = 0;
        while (start < r.output.size()) {
            const std::size_t end = r.output.find('\n', start);
            keys.push_back(r.output.substr(start, end - start));
            start = end == std::string::npos ? r.output.size() : end + 1;
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::string Value(const std::string& section, const std::string& key) const
    {
        const auto r = testsupport::RunPeer({"crudini", "--get", Ini(), section, key});
        std::string v = r.output;
        while (!v.empty() && (v.back() == '\n' || v.back() == '\r'))
            v.pop_back();
        return v;
    }
};

}  // namespace prefs_test
