#include "reader/multimedia/multimedia_walk.h"

#include <cstdio>

#include "platform/win/path_names.h"

namespace reader {

namespace {

constexpr std::string_view kStart = "VkM";
constexpr std::size_t kMaxWordDigits = 8;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool OptionMatches(char option, MultimediaTrigger trigger)
{
    switch (trigger) {
    case MultimediaTrigger::LineDrawn: return option == '1';
    case MultimediaTrigger::MailShown: return option == '2';
    case MultimediaTrigger::DoubleClick: return true;
    }
    return false;
}

class Walk
{
public:
    Walk(MultimediaTrigger trigger, const MultimediaSwitchState& switches, MultimediaShownFlags& flags,
         const std::string& folder, MultimediaOutput& output)
        : m_trigger(trigger), m_switches(switches), m_flags(flags), m_folder(folder), m_output(output)
    {
    }

    bool SoundsOpen() const
    {
        return m_trigger == MultimediaTrigger::DoubleClick || (m_switches.play_sounds && !m_flags.sound_played);
    }
    bool PicturesOpen() const
    {
        return m_trigger == MultimediaTrigger::DoubleClick || (m_switches.show_pictures && !m_flags.picture_shown);
    }

    void Handle(const MultimediaMarker& marker)
    {
        if (!OptionMatches(marker.option, m_trigger))
            return;
        const std::string name = MarkerFileName(marker);
        if (name.empty())
            return;
        const std::string path = platform::win::JoinPath(m_folder, name);
        if (!m_output.FileExists(path)) {
            if (m_switches.warn_absent)
                m_output.ReportMissing(path);
            return;
        }
        if (marker.picture) {
            m_output.ShowPicture(path);
            m_flags.picture_shown = true;
        } else {
            m_output.PlaySound(path);
            m_flags.sound_played = true;
        }
    }

private:
    MultimediaTrigger m_trigger;
    const MultimediaSwitchState& m_switches;
    MultimediaShownFlags& m_flags;
    const std::string& m_folder;
    MultimediaOutput& m_output;
};

}  // namespace

std::optional<MultimediaMarker> NextMultimediaMarker(std::string_view text, std::size_t from)
{
    while (from < text.size()) {
        const std::size_t at = text.find(kStart, from);
        if (at == std::string_view::npos)
            return std::nullopt;
        std::size_t p = at + kStart.size();
        from = p;
        if (p + 1 >= text.size())
            return std::nullopt;
        const char kind = text[p];
        if (kind != 'B' && kind != 'b' && kind != 'W' && kind != 'w')
            continue;
        MultimediaMarker marker;
        marker.picture = kind == 'B' || kind == 'b';
        marker.option = text[p + 1];
        p += 2;
        const std::size_t word_start = p;
        while (p < text.size() && !IsBlank(text[p]))
            ++p;
        marker.word.assign(text.substr(word_start, p - word_start));
        marker.end = p;
        return marker;
    }
    return std::nullopt;
}

std::string MarkerFileName(const MultimediaMarker& marker)
{
    if (marker.word.empty() || marker.word.size() > kMaxWordDigits)
        return {};
    for (const char c : marker.word) {
        if (!IsHexDigit(c))
            return {};
    }
    const unsigned long number = std::stoul(marker.word, nullptr, 16);
    char name[16];
    std::snprintf(name, sizeof name, "%08lX.%s", number, marker.picture ? "BMP" : "WAV");
    return name;
}

void WalkMultimediaMarkers(std::string_view text, MultimediaTrigger trigger, bool ctrl_held,
                           const MultimediaSwitchState& switches, MultimediaShownFlags& flags,
                           const std::string& folder, MultimediaOutput& output)
{
    if (ctrl_held)
        return;
    Walk walk(trigger, switches, flags, folder, output);
    // The sound phase comes first; a phase that ends hands over to the other one, or goes on itself while the
    // other is closed, until no phase is open or no marker is left.
    bool sound_phase = true;
    std::size_t from = 0;
    while (true) {
        if (sound_phase && !walk.SoundsOpen())
            sound_phase = false;
        if (!sound_phase && !walk.PicturesOpen()) {
            if (!walk.SoundsOpen())
                return;
            sound_phase = true;
        }
        const std::optional<MultimediaMarker> marker = NextMultimediaMarker(text, from);
        if (!marker)
            return;
        if (marker->picture != sound_phase) {
            // A marker of the phase's own kind: handled, and the phase ends.
            walk.Handle(*marker);
            from = marker->end;
            sound_phase = !sound_phase;
            continue;
        }
        // A marker of the other kind: the other phase takes it when open, else it is skipped.
        if (sound_phase ? walk.PicturesOpen() : walk.SoundsOpen())
            sound_phase = !sound_phase;
        else
            from = marker->end;
    }
}

}  // namespace reader
