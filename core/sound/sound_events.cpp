#include "core/sound/sound_events.h"

#include <atomic>

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/sound_player.h"

namespace core {

namespace {

std::atomic<platform::win::SoundOutput*> g_output{nullptr};

// Whole-section reads of Sounds take at most this many bytes.
constexpr std::size_t kSoundSectionBuffer = 60000;

platform::win::SoundOutput& Output()
{
    platform::win::SoundOutput* output = g_output.load();
    if (output)
        return *output;
    static const bool hooked = [] {
        platform::win::SetSoundNoteHook([](const std::string& note) {
            std::string line(1, kMailerLogOnly);
            MailerLogLine(line + note);
        });
        return true;
    }();
    (void)hooked;
    return platform::win::SystemSoundOutput();
}

// "Не задано" (not set) as the profile holds it: in the ANSI page in use, or in the Russian one.
bool IsNotSetWord(std::string_view sound)
{
    static const std::string cp1251 = platform::win::FromUtf8("Не задано", platform::win::CodePage::Cp1251);
    return sound == cp1251 || sound == AnsiText("Не задано");
}

// Starts a sound file; a text that names no existing file (a system sound name) plays nothing.
bool PlaySound(std::string_view sound, bool wait)
{
    const std::string text(sound);
    if (text.empty() || !platform::win::IsFile(text))
        return false;
    return Output().Play(platform::win::SystemPath(text), wait);
}

}  // namespace

CConfigList& SoundEventTable()
{
    static CConfigList list;
    return list;
}

const std::string& DefaultSoundEventText()
{
    static const std::string text = "APPLICATION_START\tNONE\n"
                                    "APPLICATION_END\tNONE\n"
                                    "TOSSER_START\tNONE\n"
                                    "PURGER_START\tNONE\n"
                                    "PURGER_END\tSTOP\n"
                                    "TOSSER_END\tSTOP\n"
                                    "MAILER_START\tNONE\n"
                                    "MAILER_END\tSTOP\n"
                                    "SCRIPT_START\tNONE\n"
                                    "SCRIPT_END\tSTOP\n"
                                    "NLCOMP_START\tNONE\n"
                                    "NLCOMP_END\tSTOP\n"
                                    "NEW_NETMAIL\tNONE\n"
                                    "NEW_LOCALMAIL\tNONE\n"
                                    "MAIL_TO_ME\tNONE\n"
                                    "ISDN_FAILED\tNONE\n"
                                    "ISDN_CONNECT\tNONE\n"
                                    "ISDN_DIALING\tNONE\n"
                                    "EVENT_DIALING\tNONE\n"
                                    "SEARCH_END\tNONE\n"
                                    "INCOMING_SERIAL\tNONE\n"
                                    "INCOMING_CAPI\tNONE";
    return text;
}

void LoadSoundEvents(CConfigList& list, bool defaults)
{
    list.RemoveAll();
    // The block holds "key=value" entries, each ended by a NUL, and one more NUL at the end.
    const std::string block = ProfileGetSectionText(ProfileSection::Sounds, kSoundSectionBuffer);
    std::vector<std::string> entries;
    for (std::size_t start = 0; start < block.size() && block[start] != '\0';) {
        const std::size_t end = block.find('\0', start);
        entries.push_back(block.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (entries.empty() || defaults) {
        const std::string& text = DefaultSoundEventText();
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            list.AddTail(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return;
    }
    // The key ends at the first '='; a sound path may hold '=' of its own.
    for (std::string entry : entries) {
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            entry[equals] = '\t';
        list.AddTail(entry);
    }
}

void SaveSoundEvents(const CConfigList& list)
{
    for (const std::string& line : list) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        ProfileWriteString(ProfileSection::Sounds, line.substr(0, tab), line.substr(tab + 1), false);
    }
}

int FindSoundEventLine(const CConfigList& list, std::string_view event)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string& line = list.Items()[static_cast<std::size_t>(i)];
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        if (event.substr(0, tab) == std::string_view(line).substr(0, tab))
            return i;
    }
    return -1;
}

int PlaySoundEvent(std::string_view event, int flag)
{
    (void)flag;
    const CConfigList& list = SoundEventTable();
    const int n = FindSoundEventLine(list, event);
    if (n < 0)
        return 0;
    const std::string& line = list.Items()[static_cast<std::size_t>(n)];
    const std::string_view sound = std::string_view(line).substr(line.find('\t') + 1);
    if (sound == "NONE" || IsNotSetWord(sound))
        return 1;
    if (sound == "STOP") {
        StopSound();
        return 1;
    }
    // Job sounds play while the job goes on (its end event may stop them); the program's last sound is
    // waited for, or the end of the process would cut it off.
    PlaySound(sound, event == "APPLICATION_END");
    return 1;
}

void PlaySoundFile(std::string_view sound)
{
    PlaySound(sound, false);
}

int PlaySoundFileSync(std::string_view sound)
{
    PlaySound(sound, true);
    return 1;
}

void StopSound()
{
    Output().Stop();
}

void SetSoundOutput(platform::win::SoundOutput* output)
{
    g_output.store(output);
}

}  // namespace core
