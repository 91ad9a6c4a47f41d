#pragma once
// "New mail templates": the header, footer and origin templates, the defaults for replies and new mail, the
// random origin and the file the origins are kept in.

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace reader {

// The run's template lists, reloaded after a Save.
struct TemplateLists
{
    core::CConfigList* headers = nullptr;
    core::CConfigList* footers = nullptr;
    core::CConfigList* origins = nullptr;
};

class CMailTemplateDlg final : public platform::ui::Dialog
{
public:
    // One of the three template kinds: its list, edit, buttons and default fields.
    struct Section
    {
        int list, edit, add, set, remove, default_quote, default_new, quote_number, new_number;
    };
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kOriginEdit = 1079,
        kOriginRandomQuote = 1103,
        kOriginRandomNew = 1117,
        kOriginsFile = 1687,
        kOriginsFileLabel = 1688,
        kOriginsBrowse = 1689,
        kHeadersLabel = 1242,
        kOriginsLabel = 1243,
        kFootersLabel = 1244,
    };
    static constexpr Section kHeaders{1101, 1102, 1095, 1097, 1098, 1099, 1100, 1109, 1114};
    static constexpr Section kFooters{1104, 1105, 1106, 1107, 1108, 1096, 1045, 1110, 1115};
    static constexpr Section kOrigins{1036, kOriginEdit, 1048, 1049, 1044, 1112, 1113, 1111, 1116};
    static constexpr int kHelpContext = 48;

    explicit CMailTemplateDlg(TemplateLists lists);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    core::CConfigList& ListOf(const Section& kind);
    void Show(const Section& kind);
    void Select(const Section& kind);
    std::string EditText(const Section& kind) const;
    void Add(const Section& kind);
    void Set(const Section& kind);
    void Remove(const Section& kind);
    void MakeDefault(const Section& kind, bool quote);
    void ShowDefaults();
    void OnRandom(bool quote);
    void LoadOriginsFile();

    TemplateLists m_program;
    core::CConfigList m_headers, m_footers, m_origins;
};

}  // namespace reader
