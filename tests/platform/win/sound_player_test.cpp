#include "platform/win/sound_player.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

// Puts a folder of fake players first on PATH for the life of the object.
class FakePath
{
public:
    explicit FakePath(const std::string& dir)
    {
        const char* old = std::getenv("PATH");
        m_old = old ? old : "";
        setenv("PATH", dir.c_str(), 1);
    }
    ~FakePath() { setenv("PATH", m_old.c_str(), 1); }

private:
    std::string m_old;
};

void WriteScript(const std::string& path, const std::string& body)
{
    testsupport::WriteFileText(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

TEST(SoundPlayer, PlaysThroughThePlayerOnPath)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "bin");
    // pw-play comes after aplay and paplay: it is taken only when they are missing.
    WriteScript(dir / "bin/pw-play", "echo \"pw-play $*\" >> '" + dir / "played" + "'\n");
    FakePath path(dir / "bin");
    EXPECT_EQ(platform::win::FindSoundPlayer(), dir / "bin/pw-play");

    WriteScript(dir / "bin/aplay", "echo \"aplay $*\" >> '" + dir / "played" + "'\n");
    EXPECT_EQ(platform::win::FindSoundPlayer(), dir / "bin/aplay");
    auto output = platform::win::MakePlayerSoundOutput();
    EXPECT_TRUE(output->Play(dir / "a b.wav", true));
    EXPECT_EQ(testsupport::ReadFileText(dir / "played"), "aplay -q " + dir / "a b.wav" + "\n");
}

TEST(SoundPlayer, StopEndsTheSoundPlaying)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "bin");
    const std::string fifo = dir / "started";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The fake player tells its pid and then plays for ever.
    WriteScript(dir / "bin/paplay", "echo $$ > '" + fifo + "'\nexec /bin/sleep 600\n");
    FakePath path(dir / "bin");
    auto output = platform::win::MakePlayerSoundOutput();
    ASSERT_TRUE(output->Play(dir / "long.wav", false));

    std::string pid_text;
    {
        const int fd = open(fifo.c_str(), O_RDONLY);  // waits until the player has started
        ASSERT_GE(fd, 0);
        char buffer[32] = {};
        ASSERT_GT(read(fd, buffer, sizeof buffer - 1), 0);
        close(fd);
        pid_text = buffer;
    }
    const pid_t pid = std::atoi(pid_text.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), 0);
    output->Stop();
    EXPECT_EQ(kill(pid, 0), -1);  // ended and reaped
    EXPECT_EQ(errno, ESRCH);
}

TEST(SoundPlayer, WithoutAPlayerItIsSilentAndSaysSoOnce)
{
    testsupport::TempDir dir;
    FakePath path(dir.Str());
    int notes = 0;
    platform::win::SetSoundNoteHook([&](const std::string& note) {
        ++notes;
        EXPECT_NE(note.find("aplay"), std::string::npos);
    });
    auto output = platform::win::MakePlayerSoundOutput();
    EXPECT_FALSE(output->Play(dir / "x.wav", true));
    EXPECT_FALSE(output->Play(dir / "x.wav", false));
    output->Stop();
    EXPECT_EQ(notes, 1);
    platform::win::SetSoundNoteHook(nullptr);
}

}  // namespace
