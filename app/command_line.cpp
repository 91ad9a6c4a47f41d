#include "app/command_line.h"

#include "core/util/path_helpers.h"
#include "platform/win/path_names.h"
#include "platform/win/program_folders.h"

namespace app {
namespace {

constexpr std::size_t kMinDirectoryWord = 2;

bool IsDiagnosticSwitch(std::string_view word)
{
    return word == "-dl1" || word == "-dl2" || word == "-dl3";
}

std::optional<std::string> FindSwitch(const std::vector<std::string>& words, std::string_view name, bool attached)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == name)
            return i + 1 < words.size() ? std::optional<std::string>(words[i + 1]) : std::nullopt;
        if (attached && word.size() > name.size() && word.starts_with(name) && !IsDiagnosticSwitch(word))
            return word.substr(name.size());
    }
    return std::nullopt;
}

bool IsAbsolute(std::string_view path)
{
    return !path.empty() && platform::win::IsPathSeparator(path.front());
}

}  // namespace

std::optional<std::string> DataDirectorySwitch(const std::vector<std::string>& words)
{
    // A word that begins with "/d" is a path on this system, so only "-d" carries its directory attached.
    if (auto dir = FindSwitch(words, "-d", true))
        return dir;
    return FindSwitch(words, "/d", false);
}

std::string ChooseDataDirectory(const std::vector<std::string>& words, std::string_view default_directory,
                                std::string_view start_directory)
{
    const auto word = DataDirectorySwitch(words);
    if (!word || word->size() < kMinDirectoryWord)
        return std::string(default_directory);
    if (IsAbsolute(*word))
        return *word;
    return core::MakePath(start_directory, *word);
}

std::string DefaultDataDirectory()
{
    return core::MakePath(platform::win::HomeSystemDirectory(), "vesk");
}

bool HasInitSwitch(const std::vector<std::string>& words)
{
    for (const std::string& word : words)
        if (word == "-init" || word == "/init")
            return true;
    return false;
}

}  // namespace app
