#include "tests/basetool/tool_test_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "basetool/vmf_record.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/util/byte_fields.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace tooltest {
namespace {

namespace pw = platform::win;

// A text against a box text with "%s" standing for any text.
bool Matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t hole = pattern.find("%s", from);
        pieces.push_back(pattern.substr(from, hole == std::string::npos ? std::string::npos : hole - from));
        if (hole == std::string::npos)
            break;
        from = hole + 2;
    }
    if (pieces.size() == 1)
        return text == pattern;
    if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back()))
        return false;
    std::size_t at = pieces.front().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        at = text.find(pieces[i], at);
        if (at == std::string::npos)
            return false;
        at += pieces[i].size();
    }
    return at + pieces.back().size() <= text.size();
}

}  // namespace

void ToolTest::SetUp()
{
    MsgBaseTest::SetUp();
    if (const char* lang = std::getenv("LANG"))
        m_lang = lang;
    setenv("LANG", "C", 1);
    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    platform::ui::testing::Reset();
    basetool::SetTempDir(Paths().temp_folder);
}

void ToolTest::TearDown()
{
    platform::ui::testing::Reset();
    basetool::SetTempDir({});
    if (m_lang)
        setenv("LANG", m_lang->c_str(), 1);
    else
        unsetenv("LANG");
    pw::SetCodePages(pw::DefaultCodePages());
    MsgBaseTest::TearDown();
}

void GuardedToolTest::SetUp()
{
    ToolTest::SetUp();
    m_guard.Open(Base(), false);
}

void GuardedToolTest::TearDown()
{
    m_guard.Release();
    ToolTest::TearDown();
}

std::string ToolTest::StationStart()
{
    const std::string data = m_dir / "station";
    std::filesystem::create_directories(data);
    testsupport::WriteFileText(data + "/vesk.ini", "[Common]\nMsgBasePath=" + Base() + "\n");
    return testsupport::RunPeer({BinDir() + "/vesk_startup_probe", "-d", data}).output;
}

basetool::ToolPaths ToolTest::Paths() const
{
    basetool::ToolPaths p;
    p.home = m_dir / "home";
    p.config_folder = p.home + "/.config/vesktool";
    p.data_home = p.home + "/.local/share";
    p.temp_folder = p.home + "/.cache/vesktool";
    p.help_folder = m_dir / "share/vesktool";
    return p;
}

std::vector<std::string> ShownBoxes()
{
    std::vector<std::string> keys;
    for (const auto& box : platform::ui::testing::BoxLog()) {
        std::string key = "?";
        for (const basetool::ToolBox& b : basetool::ToolBoxes()) {
            if (box.caption == basetool::ToolBoxCaption(b.key) && Matches(box.text, basetool::ToolBoxText(b.key))) {
                key = b.key;
                break;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

void WriteCoreBase(const std::vector<std::string>& tags, int mails_per_area)
{
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    for (const std::string& tag : tags) {
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(tag, index, true, nullptr), core::AREADB_OK);
        for (int n = 0; n < mails_per_area; ++n) {
            core::MailHeader h;
            h.subject.Set("Subject " + std::to_string(n));
            h.date.Set(core::FormatFidoDate(1700000000 + n * 3600));
            h.from.Set("Ivan Petrov");
            h.to.Set("All");
            h.status = n % 2 ? std::uint32_t{core::kMailRead} : 0u;
            const std::string text = "Text " + tag + " " + std::to_string(n);
            ASSERT_EQ(core::DbAddMail(index, h, text), core::AREADB_OK);
        }
    }
    ASSERT_EQ(core::DbUpdateAllReadInfo(), core::AREADB_OK);
    core::DbCloseAreas();
}

HeldBase::HeldBase(const std::string& folder)
{
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0)
        return;
    if (::pipe(from_child) != 0) {
        ::close(to_child[0]);
        ::close(to_child[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::string program = BinDir() + "/basetool_base_holder";
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int spawned = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    m_input = to_child[1];
    if (spawned != 0) {
        m_pid = -1;
        ::close(from_child[0]);
        return;
    }
    // The child says so once it holds the file.
    std::string said;
    char c;
    while (said.size() < 5 && ::read(from_child[0], &c, 1) == 1)
        said += c;
    ::close(from_child[0]);
    m_held = said == "HELD\n";
}

HeldBase::~HeldBase()
{
    if (m_input >= 0)
        ::close(m_input);
    if (m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

std::string BinDir()
{
    return testsupport::BinaryDir() + "/bin";
}

std::vector<std::uint8_t> Records(const std::vector<Mail>& mails)
{
    namespace vmf = basetool::vmf;
    std::vector<std::uint8_t> out;
    for (const Mail& m : mails) {
        basetool::VmfHeader h{};
        core::le::PutI32(h, vmf::kKind, 1);
        vmf::PutText(h, vmf::kAreaTag, vmf::kAreaTagChars, "RU.TEST");
        vmf::PutText(h, vmf::kFrom, vmf::kNameChars, m.from);
        vmf::PutText(h, vmf::kTo, vmf::kNameChars, "All");
        vmf::PutText(h, vmf::kSubject, vmf::kSubjectChars, m.subject);
        core::le::PutI32(h, vmf::kTextLength, static_cast<std::int32_t>(m.text.size()));
        core::le::PutU16(h, vmf::kOrigin, 2);
        core::le::PutU16(h, vmf::kOrigin + 2, 5020);
        out.insert(out.end(), h.begin(), h.end());
        out.insert(out.end(), m.text.begin(), m.text.end());
    }
    return out;
}

}  // namespace tooltest
