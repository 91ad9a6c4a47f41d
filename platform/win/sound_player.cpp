#include "platform/win/sound_player.h"

#include <mutex>
#include <vector>

#include "platform/win/process.h"

namespace platform::win {

namespace {

// Players in the order they are tried; each plays the sound file named as its last argument.
constexpr const char* kPlayers[] = {"aplay", "paplay", "pw-play"};

std::mutex g_hook_lock;
std::function<void(const std::string&)> g_note_hook;

void Note(const std::string& text)
{
    std::lock_guard guard(g_hook_lock);
    if (g_note_hook)
        g_note_hook(text);
}

class PlayerOutput : public SoundOutput
{
public:
    bool Play(const std::string& path, bool wait) override
    {
        const std::string player = Player();
        if (player.empty())
            return false;
        ProcessOptions options;
        options.argv = {player};
        if (player.ends_with("/aplay"))
            options.argv.push_back("-q");
        options.argv.push_back(path);
        options.output = ProcessOutput::Discard;

        std::unique_lock guard(m_lock);
        m_playing.End();  // one sound at a time: a new one cuts the one playing
        RunningProcess child;
        if (!child.Start(options))
            return false;
        if (!wait) {
            m_playing = std::move(child);
            return true;
        }
        guard.unlock();
        (void)child.Wait();
        return true;
    }

    void Stop() override
    {
        std::lock_guard guard(m_lock);
        m_playing.End();
    }

private:
    std::string Player()
    {
        std::call_once(m_found, [this] {
            m_player = FindSoundPlayer();
            if (m_player.empty())
                Note("No sound player (aplay, paplay or pw-play) found on PATH: sounds stay silent");
        });
        return m_player;
    }

    std::mutex m_lock;
    std::once_flag m_found;
    std::string m_player;
    RunningProcess m_playing;
};

}  // namespace

std::string FindSoundPlayer()
{
    for (const char* name : kPlayers) {
        std::string path = FindProgram(name);
        if (!path.empty())
            return path;
    }
    return {};
}

std::unique_ptr<SoundOutput> MakePlayerSoundOutput()
{
    return std::make_unique<PlayerOutput>();
}

SoundOutput& SystemSoundOutput()
{
    static const std::unique_ptr<SoundOutput> output = MakePlayerSoundOutput();
    return *output;
}

void SetSoundNoteHook(std::function<void(const std::string& note)> hook)
{
    std::lock_guard guard(g_hook_lock);
    g_note_hook = std::move(hook);
}

}  // namespace platform::win
