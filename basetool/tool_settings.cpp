#include "basetool/tool_settings.h"

#include <vector>

#include "platform/win/file_system.h"
#include "platform/win/profile.h"

namespace basetool {
namespace {

namespace pw = platform::win;

ToolFont Font(const char* name, int charset, std::int32_t color, int style)
{
    ToolFont f;
    f.name = name;
    f.charset = charset;
    f.color = color;
    f.style = style;
    return f;
}

// The window sections and the keys read from them.
struct WindowSection
{
    const char* section;
    std::vector<const char*> keys;
};
const std::vector<WindowSection>& WindowSections()
{
    static const std::vector<WindowSection> sections = {
        {"form1", {"top", "left"}}, {"form2", {"top", "width", "height", "left", "msglist_height", "memo1_color"}},
        {"form3", {"top", "left"}}, {"form4", {"top", "left"}},
        {"form6", {"top", "left"}}, {"form7", {"top", "width", "height", "left", "msglist_height", "msgtext_color"}},
    };
    return sections;
}

constexpr const char* kMain = "Main";

}  // namespace

const std::array<FontSection, kFontCount>& FontSections()
{
    static const std::array<FontSection, kFontCount> sections = {{
        {"msgtextviewFontwin", Font("Courier New", 1, kWindowTextColor, 0)},
        {"msgtextviewFontdos", Font("Terminal", 1, kWindowTextColor, 0)},
        {"msglistviewFont", Font("Courier New", 255, kWindowTextColor, 0)},
        {"zvmfmsgtextviewFontwin", Font("Courier New", 204, kWindowTextColor, 0)},
        {"zvmfmsgtextviewFontdos", Font("Terminal", 1, kWindowTextColor, 0)},
        {"zvmfmsglistviewFont", Font("Courier New", 255, kWindowTextColor, 0)},
        {"ZVMFOrigin", Font("Courier New", 255, 0xFF0000, 1)},
        {"ZVMFCludge", Font("Courier New", 255, 0xC0C0C0, 0)},
        {"ZVMFOdd", Font("Courier New", 255, 0x808000, 0)},
        {"ZVMFEven", Font("Courier New", 255, 0x8000, 0)},
        {"ZVMFTear", Font("Courier New", 255, 0x800080, 8)},
    }};
    return sections;
}

ToolSettings ToolIni::Defaults(const ToolPaths& paths)
{
    ToolSettings s;
    s.path2export = s.path2import = s.path2zvmf = paths.StationFolder();
    s.lastedit = paths.StationFolder() + "/msgbase/areas.wwd";
    for (std::size_t i = 0; i < kFontCount; ++i)
        s.fonts[i] = FontSections()[i].defaults;
    return s;
}

std::string ToolIni::StoredVersion() const
{
    return pw::GetProfileString(m_file, "Version", "Number", "0.0");
}

ToolSettings ToolIni::Read(const ToolPaths& paths) const
{
    ToolSettings s = Defaults(paths);
    s.was_associated = pw::GetProfileInt(m_file, "Registry", "WasAssotiated", 0) != 0;
    s.path2export = pw::GetProfileString(m_file, kMain, "path2export", s.path2export);
    s.path2import = pw::GetProfileString(m_file, kMain, "path2import", s.path2import);
    s.path2zvmf = pw::GetProfileString(m_file, kMain, "path2zvmf", s.path2zvmf);
    s.lastedit = pw::GetProfileString(m_file, kMain, "Lastedit", s.lastedit);
    for (std::size_t i = 0; i < kFontCount; ++i) {
        const char* section = FontSections()[i].section;
        ToolFont& f = s.fonts[i];
        f.name = pw::GetProfileString(m_file, section, "Name", f.name);
        f.charset = pw::GetProfileInt(m_file, section, "Charset", f.charset);
        f.color = pw::GetProfileInt(m_file, section, "Color", f.color);
        f.height = pw::GetProfileInt(m_file, section, "Height", f.height);
        f.size = pw::GetProfileInt(m_file, section, "Size", f.size);
        f.style = pw::GetProfileInt(m_file, section, "Style", f.style);
    }
    for (const WindowSection& w : WindowSections()) {
        for (const char* key : w.keys) {
            // A key the file lacks is the window's own design value, which it keeps.
            const std::string missing = "\x01";
            if (pw::GetProfileString(m_file, w.section, key, missing) != missing)
                s.windows[w.section][key] = pw::GetProfileInt(m_file, w.section, key, 0);
        }
    }
    return s;
}

void ToolIni::Delete() const
{
    (void)pw::DeleteFile(m_file);
}

bool ToolIni::WriteAssociated() const
{
    return pw::WriteProfileString(m_file, "Registry", "WasAssotiated", "1");
}

bool ToolIni::WriteAtClose(const ToolSettings& s, std::string_view version) const
{
    std::vector<pw::ProfileEntry> e = {
        {kMain, "path2export", s.path2export}, {kMain, "path2import", s.path2import}, {kMain, "path2zvmf", s.path2zvmf},
        {kMain, "lastedit", s.lastedit},       {kMain, "path2base", s.path2base},
    };
    for (std::size_t i = 0; i < kFontCount; ++i) {
        const std::string section = FontSections()[i].section;
        const ToolFont& f = s.fonts[i];
        e.push_back({section, "Name", f.name});
        e.push_back({section, "Charset", std::to_string(f.charset)});
        e.push_back({section, "Color", std::to_string(f.color)});
        e.push_back({section, "Height", std::to_string(f.height)});
        e.push_back({section, "Size", std::to_string(f.size)});
        e.push_back({section, "Style", std::to_string(f.style)});
    }
    for (const auto& [section, keys] : s.windows)
        for (const auto& [key, value] : keys)
            e.push_back({section, key, std::to_string(value)});
    e.push_back({"Version", "Number", std::string(version)});
    return pw::WriteProfileEntries(m_file, e);
}

}  // namespace basetool
