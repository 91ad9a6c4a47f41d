#pragma once
// What the tool's tests share: a fixture with a fresh message base folder and the tool's own folders, the
// window layer without a screen, the keys of the boxes shown, and a second process that holds a base as a
// running station does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basetool/base_guard.h"
#include "basetool/tool_paths.h"
#include "tests/core/msgbase/base_fixture.h"

namespace tooltest {

class ToolTest : public fixture::MsgBaseTest
{
protected:
    // Also LANG=C for the programs the tests start (the station's start-up then speaks English).
    void SetUp() override;
    void TearDown() override;
    // The tool's folders inside the test's folder: home, configuration, data and cache.
    basetool::ToolPaths Paths() const;
    std::string IniFile() const { return Paths().IniFile(); }
    // The station's own start-up, as a second process, on a data folder whose profile names the fixture's base:
    // what it showed (its boxes, or "MAIN WINDOW" when it got through).
    std::string StationStart();

private:
    std::optional<std::string> m_lang;
};

// The same with the tool's base guard on the fixture's base, as the program holds it after its start.
class GuardedToolTest : public ToolTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    basetool::BaseGuard m_guard;
};

// The keys of the tool's boxes shown since the last reset of the window layer's log, in order ("?" for a box
// that is none of the table's).
std::vector<std::string> ShownBoxes();

// The station's side for the tests: a base of core's own writing in the fixture's folder, closed again (core
// holds the files of its areas while it runs). NETMAIL, LOCALMAIL and the areas named, with the given number of
// mails each (their texts "Text <area> <n>"), its counts stored.
void WriteCoreBase(const std::vector<std::string>& tags, int mails_per_area);

// A running station's hold on a base, by another process, until the object goes.
class HeldBase
{
public:
    explicit HeldBase(const std::string& folder);
    ~HeldBase();
    HeldBase(const HeldBase&) = delete;
    HeldBase& operator=(const HeldBase&) = delete;
    bool Held() const { return m_held; }

private:
    int m_pid = -1;
    int m_input = -1;
    bool m_held = false;
};

std::string BinDir();

// vmf records written field by field (area tag "RU.TEST", to "All", from 2:5020/0.0), independent of the readers
// under test. Texts are OEM bytes.
struct Mail
{
    std::string from, subject, text;
};
std::vector<std::uint8_t> Records(const std::vector<Mail>& mails);

}  // namespace tooltest
