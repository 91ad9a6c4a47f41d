#pragma once
// Settings groups the shared utility module loads itself: the reader and editor switches, the reader colours,
// the boss list and the text-import settings. The loaders run on the UI thread; other threads read copies.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct EditorSettings
{
    int autoscroll = 1;
    int struct_display = 0;
    int show_attributes = 1;
    int first_non_read = 1;
    int golded_comp = 1;
    int hide_leading = 1;
    int hide_deleted = 1;
    int show_seen_by = 0;  // HideSeenBy inverted
    int show_kludges = 0;  // HideTags inverted
    int imm_update = 1;
    int colored = 1;
    int alt_colored = 1;
    int clear_tearline = 0;
    int max_uue_lines = 340;  // 10 to 1000
    int editor_width = 80;    // 20 to 100
};

// Colours are COLORREF values (0x00BBGGRR); line distances in pixels.
struct ColorSettings
{
    std::uint32_t subj_bgr_color = 0x4000;
    std::uint32_t text_bgr_color = 0x4000;
    std::uint32_t subj_color = 0xffffff;
    std::uint32_t text_color = 0xffffff;
    std::uint32_t odd_color = 0xffff;
    std::uint32_t even_color = 33023;
    std::uint32_t kludge_color = 0xffff00;
    std::uint32_t origin_color = 33023;
    std::uint32_t bold_color = 0x9f9fff;
    int subj_line_dist = 14;
    int text_line_dist = 14;
    std::uint32_t nest_color = 0xffff;
    int write_edit_size = 900;
};

void LoadEditorSettings();
EditorSettings CurrentEditorSettings();
void SetEditorSettings(const EditorSettings& settings);  // a preferences dialog applying its values

void LoadColorSettings();
ColorSettings CurrentColorSettings();
void SetColorSettings(const ColorSettings& settings);

// The boss lines "Boss0", "Boss1", ... of section Bosses up to the first empty one, each ';' turned into a TAB.
void LoadBossList(std::vector<std::string>& list);
// Writes line n as "Boss%d" with each TAB as ';' (the caller clears the section first).
void SaveBossList(const std::vector<std::string>& list);

// A TextImport value "text,number": text before the first comma, the number behind it (0 without a comma).
void GetTextImportSetting(std::string_view key, std::string& text, int& number);

}  // namespace core
