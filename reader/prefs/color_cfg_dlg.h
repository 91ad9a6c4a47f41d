#pragma once
// "Colors configuration": the reader's colours, line distances, OEM display and the subject colouring rules,
// shown in two previews drawn as the reader draws. The main window follows every change while the dialog is
// open; Cancel puts back what the profile and "subcol.cfg" hold.

#include <array>
#include <string>
#include <vector>

#include "core/settings/settings_loaders.h"
#include "platform/ui/dialog.h"
#include "reader/lists/mail_text_list_box.h"
#include "reader/lists/subject_list_box.h"

namespace reader {

// The sample lines of the preview (TAB pieces of the UI language's sample text), converted to OEM when asked.
std::vector<std::string> ColorSampleLines(bool oem);

class CColorCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kRuleList = 1003,
        kAdd = 1046,
        kDelete = 1047,
        kOriginColor = 1116,
        kTextBackground = 1161,
        kTextColor = 1162,
        kOddColor = 1163,
        kKludgeColor = 1164,
        kSubjBackground = 1165,
        kSubjColor = 1166,
        kNestColor = 1167,
        kTextSlider = 1168,
        kSubjSlider = 1170,
        kBoldColor = 1172,
        kIgnoreCase = 1184,
        kRuleText = 1223,
        kRuleColor = 1224,
        kPickColor = 1225,
        kEvenColor = 1595,
        kSampleList = 1671,
        kViewOem = 1694,
        kTextFrame = 1740,
        kSubjFrame = 1741,
        kTextSliderLabel = 1742,
        kSubjSliderLabel = 1743,
        kRuleTextLabel = 1744,
        kRuleColorLabel = 1745,
    };
    static constexpr int kHelpContext = 36;
    static constexpr int kTimer = 2345;
    static constexpr int kTimerMs = 300;

    CColorCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnTick();
    void ChooseColor(int button);
    void OnViewOem();
    void FillSamples();
    void ShowRules();
    void OnPickRuleColor();
    void OnAddRule();
    void OnDeleteRule();
    void ApplyLive(bool fonts);
    void Leave();

    core::ColorSettings m_colors;
    int m_saved_show_attributes = 1;
    std::vector<std::string> m_samples;
    CMailTextListBox m_sample_box{false};
    CSubjectListBox m_rule_box{CSubjectListBox::Mode::Subjects};
    int m_text_pos = 0;
    int m_subj_pos = 0;
};

}  // namespace reader
