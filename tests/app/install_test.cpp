// cmake --install into a fresh prefix: the program, the archive library, the data files, the desktop entry and
// the icon land in their places, and the installed vesk, started off screen on a new data folder of a Russian
// desktop, finds its data files there and reaches the quick setup with its texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/peer.h"
#include "tests/support/png_size.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A generous bound for a start-up that takes a second or two; only a program that never gets there waits it out.
constexpr auto kStartBound = std::chrono::seconds(60);

class InstallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto r = testsupport::RunPeer(
            {VESK_CMAKE_COMMAND, "--install", testsupport::BinaryDir(), "--prefix", m_prefix.Str()});
        ASSERT_EQ(r.exit_code, 0) << r.output;
    }
    fs::path Installed(const std::string& relative) const { return m_prefix.Path() / relative; }
    fs::path Program() const { return Installed(VESK_INSTALL_BINDIR "/vesk"); }
    fs::path DataFile(const std::string& name) const { return Installed(VESK_INSTALL_DATADIR "/vesk/" + name); }

    testsupport::TempDir m_prefix;
};

std::string SourceData(const std::string& name)
{
    return testsupport::ReadFileText(testsupport::SourceDir() + "/data/" + name);
}

TEST_F(InstallTest, EveryPartLandsInItsPlace)
{
    EXPECT_EQ(::access(Program().c_str(), X_OK), 0);
    for (const char* name : {"VeskMsg.def", "lang.def", "defaults.dat"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_regular_file(DataFile(name)));
        EXPECT_EQ(testsupport::ReadFileText(DataFile(name)), SourceData(name));
    }
    EXPECT_TRUE(fs::is_regular_file(Installed(VESK_INSTALL_DATADIR "/applications/vesk.desktop")));
    EXPECT_TRUE(fs::is_regular_file(Installed(VESK_INSTALL_DATADIR "/icons/hicolor/scalable/apps/vesk.svg")));

    // vesk loads the archive library by its bare name: its run path leads from its own folder to the library.
    const fs::path library = Installed(VESK_INSTALL_LIBDIR "/vesk/libtrelbox.so");
    ASSERT_TRUE(fs::is_regular_file(library));
    if (!testsupport::RequirePeer("readelf"))
        return;
    const auto r = testsupport::RunPeer({"readelf", "-d", Program().string()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string marker = "runpath: [$ORIGIN/";
    const auto at = r.output.find(marker);
    ASSERT_NE(at, std::string::npos) << r.output;
    const auto end = r.output.find(']', at);
    const std::string relative = r.output.substr(at + marker.size(), end - at - marker.size());
    EXPECT_EQ(fs::weakly_canonical(Program().parent_path() / relative / "libtrelbox.so"), fs::canonical(library));
}

TEST_F(InstallTest, TheDesktopEntryIsValid)
{
    if (!testsupport::RequirePeer("desktop-file-validate"))
        return;
    const auto r = testsupport::RunPeer(
        {"desktop-file-validate", Installed(VESK_INSTALL_DATADIR "/applications/vesk.desktop").string()});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, "");  // not even a hint
}

// The minimal platform of Qt draws off screen and, asked to, saves each window it shows as "outputNNNN.png" in
// the current folder, which start-up makes the data folder. The first window is the quick setup when the
// catalog and the language file were found: else a box saying so comes first. Its texts are Russian here
// (the language file's), which a person can see in the picture kept under the build's screenshots.
TEST_F(InstallTest, TheInstalledProgramReachesTheQuickSetupWithItsTexts)
{
    testsupport::TempDir home;
    const fs::path data = home.Path() / "station";
    fs::create_directories(data);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, data.c_str(), IN_CLOSE_WRITE), 0);

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key != "LANG" && key != "LC_ALL" && key != "LC_MESSAGES" && key != "LANGUAGE" && key != "HOME" &&
            key != "DISPLAY" && key != "WAYLAND_DISPLAY" && !key.starts_with("QT_"))
            environment.push_back(entry);
    }
    for (const char* entry : {"LANG=ru_RU.UTF-8", "QT_QPA_PLATFORM=minimal", "QT_DEBUG_BACKINGSTORE=1"})
        environment.push_back(entry);
    environment.push_back("HOME=" + home.Str());
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = Program().string(), switch_d = "-d", folder = data.string();
    char* argv[] = {program.data(), switch_d.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = home / "vesk.log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);

    // Waits for the first window picture to be written whole.
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        pollfd p{watch, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0)
            break;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::strcmp(event->name, "output0000.png") == 0)
                shown = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(shown) << testsupport::ReadFileText(log);

    const std::string picture = (data / "output0000.png").string();
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(picture, width, height));
    EXPECT_GT(width, 500);  // the quick setup; a box is far smaller
    EXPECT_GT(height, 300);
    const auto shots = fs::path(testsupport::BinaryDir()) / "screenshots";
    fs::create_directories(shots);
    fs::copy_file(picture, shots / "installed_quick_setup_ru.png", fs::copy_options::overwrite_existing);
    // The catalog and the language file came from the installed data folder.
    for (const char* name : {"VeskMsg.def", "lang.def"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(testsupport::ReadFileText((data / name).string()), SourceData(name));
    }
}

}  // namespace
