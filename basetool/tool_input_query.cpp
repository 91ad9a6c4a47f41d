#include "basetool/tool_input_query.h"

#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ToolInputQuery::Template};

}  // namespace

ToolInputQuery::ToolInputQuery(std::string caption, std::string prompt, std::string value)
    : Dialog(Template()), m_caption(std::move(caption)), m_prompt(std::move(prompt)), m_value(std::move(value))
{
}

bool ToolInputQuery::OnInitDialog()
{
    SetCaption(m_caption);
    SetText(kPrompt, m_prompt);
    SetText(kValue, m_value);
    return true;
}

void ToolInputQuery::OnOK()
{
    m_value = Text(kValue);
    EndDialog(ui::kIdOk);
}

const ui::DialogTemplate& ToolInputQuery::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{0,
                                  "VeskTool",
                                  kDialogKey,
                                  {0, 0, 260, 62},
                                  {
                                      {Kind::Static, kPrompt, {6, 6, 248, 18}},
                                      {Kind::Edit, kValue, {6, 26, 248, 12}},
                                      {Kind::Button, kIdOk, {120, 44, 64, 14}, ToolText("&Ок"), style::Default},
                                      {Kind::Button, kIdCancel, {190, 44, 64, 14}, ToolText("О&тмена")},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

std::optional<std::string> AskToolInput(const std::string& caption, const std::string& prompt, const std::string& value)
{
    ToolInputQuery query(caption, prompt, value);
    if (query.DoModal() != ui::kIdOk)
        return std::nullopt;
    return query.Value();
}

}  // namespace basetool
