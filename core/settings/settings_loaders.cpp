#include "core/settings/settings_loaders.h"

#include <cstdlib>
#include <mutex>

#include "core/settings/profile_settings.h"

namespace core {

namespace {

std::mutex g_lock;
EditorSettings g_editor;
ColorSettings g_colors;

int Editor(std::string_view key, int default_value)
{
    return ProfileGetInt(ProfileSection::Editor, key, default_value);
}

std::uint32_t Color(std::string_view key, std::uint32_t default_value)
{
    return static_cast<std::uint32_t>(ProfileGetInt(ProfileSection::Colors, key, static_cast<int>(default_value)));
}

int InRangeOr(int value, int low, int high, int fallback)
{
    return value < low || value > high ? fallback : value;
}

}  // namespace

void LoadEditorSettings()
{
    EditorSettings s;
    s.autoscroll = Editor("Autoscroll", 1);
    s.struct_display = Editor("StructDisplay", 0);
    s.show_attributes = Editor("ShowAttributes", 1);
    s.first_non_read = Editor("FirstNonRead", 1);
    s.golded_comp = Editor("GoldedComp", 1);
    s.hide_leading = Editor("HideLeading", 1);
    s.hide_deleted = Editor("HideDeleted", 1);
    s.show_seen_by = Editor("HideSeenBy", 1) == 0 ? 1 : 0;
    s.show_kludges = Editor("HideTags", 1) == 0 ? 1 : 0;
    s.imm_update = Editor("ImmUpdate", 1);
    s.colored = Editor("Colored", 1);
    s.alt_colored = Editor("AltColored", 1);
    s.clear_tearline = Editor("ClearTearline", 0);
    s.max_uue_lines = InRangeOr(Editor("MaxUueLines", 340), 10, 1000, 340);
    s.editor_width = InRangeOr(Editor("EditorWidth", 80), 20, 100, 80);
    SetEditorSettings(s);
}

EditorSettings CurrentEditorSettings()
{
    std::lock_guard lock(g_lock);
    return g_editor;
}

void SetEditorSettings(const EditorSettings& settings)
{
    std::lock_guard lock(g_lock);
    g_editor = settings;
}

void LoadColorSettings()
{
    ColorSettings c;
    c.subj_bgr_color = Color("SubjBgrColor", 0x4000);
    c.text_bgr_color = Color("TextBgrColor", 0x4000);
    c.subj_color = Color("SubjColor", 0xffffff);
    c.text_color = Color("TextColor", 0xffffff);
    c.odd_color = Color("OddColor", 0xffff);
    c.even_color = Color("EvenColor", 33023);
    c.kludge_color = Color("KludgeColor", 0xffff00);
    c.origin_color = Color("OriginColor", 33023);
    c.bold_color = Color("BoldColor", 0x9f9fff);
    c.subj_line_dist = ProfileGetInt(ProfileSection::Colors, "SubjLineDist", 14);
    c.text_line_dist = ProfileGetInt(ProfileSection::Colors, "TextLineDist", 14);
    c.nest_color = Color("NestColor", 0xffff);
    c.write_edit_size = ProfileGetInt(ProfileSection::Colors, "WriteEditSize", 900);
    SetColorSettings(c);
}

ColorSettings CurrentColorSettings()
{
    std::lock_guard lock(g_lock);
    return g_colors;
}

void SetColorSettings(const ColorSettings& settings)
{
    std::lock_guard lock(g_lock);
    g_colors = settings;
}

void LoadBossList(std::vector<std::string>& list)
{
    list.clear();
    for (int n = 0;; ++n) {
        std::string value = ProfileGetString(ProfileSection::Bosses, "Boss" + std::to_string(n), "");
        if (value.empty())
            break;
        for (auto& c : value) {
            if (c == ';')
                c = '\t';
        }
        list.push_back(std::move(value));
    }
}

void SaveBossList(const std::vector<std::string>& list)
{
    for (std::size_t n = 0; n < list.size(); ++n) {
        std::string value = list[n];
        for (auto& c : value) {
            if (c == '\t')
                c = ';';
        }
        ProfileWriteString(ProfileSection::Bosses, "Boss" + std::to_string(n), value, false);
    }
}

void GetTextImportSetting(std::string_view key, std::string& text, int& number)
{
    const std::string value = ProfileGetString(ProfileSection::TextImport, key, "");
    const auto comma = value.find(',');
    text = value.substr(0, comma);
    number = comma == std::string::npos ? 0 : std::atoi(value.c_str() + comma + 1);
}

}  // namespace core
