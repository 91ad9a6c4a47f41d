#pragma once
// The protocol of the check of areas: ordinary lines carry the time of day, error lines a mark; the lines stay
// until the user clears them, and can be saved as a text file.

#include <functional>
#include <string>
#include <vector>

namespace basetool {

class CheckProtocol
{
public:
    // The time of day as "HH:mm:ss"; a test gives a fixed one.
    using Clock = std::function<std::string()>;
    CheckProtocol();
    explicit CheckProtocol(Clock clock) : m_clock(std::move(clock)) {}

    // The time, two blanks and the text (ANSI); an empty text gives the time and the blanks.
    void LogLine(const std::string& text);
    // "Ошибка!!! " and the text, without the time.
    void LogError(const std::string& text);
    void Clear() { m_lines.clear(); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Called after every new line (the window shows it).
    void SetOnLine(std::function<void(const std::string&)> on_line) { m_on_line = std::move(on_line); }
    // The lines as a text file, each ended by CR LF; false when it cannot be written.
    [[nodiscard]] bool SaveTo(const std::string& path) const;
    // The name the save dialog proposes: "Протокол автоправки базы от " and the date ("dd.MM.yyyy").
    static std::string ProposedName(double today);

private:
    void Add(std::string line);

    Clock m_clock;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_on_line;
};

}  // namespace basetool
