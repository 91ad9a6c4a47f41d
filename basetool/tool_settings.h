#pragma once
// The tool's settings between runs, in its own INI file: the folders it hands to its windows, the last edited
// area list, whether the file types are registered, eleven fonts, and the places and sizes of its windows. A file
// written by another version of the tool is dropped whole, so that every setting takes its default.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "basetool/tool_paths.h"

namespace basetool {

// Windows colour values: 0x00BBGGRR, system colours with the high bit set.
inline constexpr std::int32_t kWindowTextColor = static_cast<std::int32_t>(0x80000008u);

struct ToolFont
{
    std::string name;
    int charset = 1;  // 1 default, 204 Cyrillic, 255 OEM
    std::int32_t color = kWindowTextColor;
    int height = -11;
    int size = 9;
    int style = 0;  // 1 bold, 2 italic, 4 underline, 8 strikeout
    bool operator==(const ToolFont&) const = default;
};

// The font sections, in this order: texts of the header editor (Windows and DOS view), its mail list; texts of
// the archive editor (both views), its mail list and header panel; origin, kludge, odd and even quote and tear
// lines of the archive editor's text.
inline constexpr std::size_t kFontCount = 11;
struct FontSection
{
    const char* section;
    ToolFont defaults;
};
const std::array<FontSection, kFontCount>& FontSections();

struct ToolSettings
{
    std::string path2export, path2import, path2zvmf;  // folders of the export, the import and the archives
    std::string lastedit;                             // the area list to load at start
    std::string path2base;                            // the open dialog's folder (written, never read)
    bool was_associated = false;
    std::array<ToolFont, kFontCount> fonts;
    // Places and sizes of the windows by section ("form1" ...) and key: what the file held and what the windows
    // set; a key none of them gave stays out of the file.
    std::map<std::string, std::map<std::string, int>> windows;
};

class ToolIni
{
public:
    explicit ToolIni(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const { return m_file; }

    static ToolSettings Defaults(const ToolPaths& paths);
    // `Number` of section `Version`, "0.0" when missing.
    std::string StoredVersion() const;
    // The settings the file holds, the defaults for what it lacks.
    ToolSettings Read(const ToolPaths& paths) const;
    // Drops the file, so that every setting takes its default.
    void Delete() const;
    [[nodiscard]] bool WriteAssociated() const;
    // What the tool writes when its main window closes: the `Main` keys, the fonts, the windows and the version.
    [[nodiscard]] bool WriteAtClose(const ToolSettings& settings, std::string_view version) const;

private:
    std::string m_file;
};

}  // namespace basetool
