#include "basetool/header_attributes_dlg.h"

#include <array>
#include <vector>

#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&HeaderAttributesDlg::Template};

constexpr MailBit kAttributeBits[] = {
    {"Частное сообщение", 0x0001},
    {"Для форварда", 0x0002},
    {"Прочтенное", 0x0004},
    {"Отправлено успешно", 0x0008},
    {"Аттач", 0x0010},
    {"Отфорваржено", 0x0020},
    {"Нода неизвестна", 0x0040},
    {"Удал. после отпр.", 0x0080},
    {"Локальное", 0x0100},
    {"Файловый запрос", 0x0800},
    {"Запрос получен", 0x1000},
    {"Возврат запроса", 0x2000},
    {"Путь запрошен", 0x4000},
    {"Обновление запроса", 0x8000},
};
constexpr MailBit kStatusBits[] = {
    {"Для удаления", 0x0001},   {"Область для пуржинга", 0x0002}, {"Область блокирована", 0x0004},
    {"Прочтенное", 0x0008},     {"Надо сканировать", 0x0010},     {"Новое письмо", 0x0020},
    {"Просканировано", 0x0040}, {"Неудаляемое", 0x0080},          {"Переслать напрямую", 0x0100},
    {"Письмо-дубль", 0x0200},   {"Отложенное", 0x0400},           {"Помеченное письмо", 0x0800},
    {"Есть ответ", 0x1000},     {"База сконвертирована", 0x2000},
};

}  // namespace

std::span<const MailBit> AttributeBits()
{
    return kAttributeBits;
}

std::span<const MailBit> StatusBits()
{
    return kStatusBits;
}

std::uint32_t ApplyBoxes(std::uint32_t value, std::span<const MailBit> bits, std::span<const bool> checked)
{
    for (std::size_t i = 0; i < bits.size() && i < checked.size(); ++i)
        value = checked[i] ? value | bits[i].bit : value & ~bits[i].bit;
    return value;
}

HeaderAttributesDlg::HeaderAttributesDlg(std::uint16_t attributes, std::uint32_t status)
    : Dialog(Template()), m_attributes(attributes), m_status(status)
{
}

bool HeaderAttributesDlg::OnInitDialog()
{
    for (std::size_t i = 0; i < std::size(kAttributeBits); ++i)
        SetCheck(kAttributeBase + static_cast<int>(i), (m_attributes & kAttributeBits[i].bit) != 0);
    for (std::size_t i = 0; i < std::size(kStatusBits); ++i)
        SetCheck(kStatusBase + static_cast<int>(i), (m_status & kStatusBits[i].bit) != 0);
    return true;
}

void HeaderAttributesDlg::OnOK()
{
    std::array<bool, std::size(kAttributeBits)> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = GetCheck(kAttributeBase + static_cast<int>(i)) != 0;
    std::array<bool, std::size(kStatusBits)> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = GetCheck(kStatusBase + static_cast<int>(i)) != 0;
    m_attributes = static_cast<std::uint16_t>(ApplyBoxes(m_attributes, kAttributeBits, a));
    m_status = ApplyBoxes(m_status, kStatusBits, s);
    EndDialog(ui::kIdOk);
}

const ui::DialogTemplate& HeaderAttributesDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t = [] {
        std::vector<ControlTemplate> controls;
        controls.push_back({Kind::GroupBox, kAttributesFrame, {4, 4, 150, 186}, ToolText("Атрибуты")});
        controls.push_back({Kind::GroupBox, kStatusFrame, {158, 4, 150, 186}, ToolText("Статус")});
        for (std::size_t i = 0; i < std::size(kAttributeBits); ++i) {
            const int y = 16 + static_cast<int>(i) * 12;
            controls.push_back({Kind::Check,
                                kAttributeBase + static_cast<int>(i),
                                {10, y, 140, 10},
                                ToolText(kAttributeBits[i].caption)});
            controls.push_back(
                {Kind::Check, kStatusBase + static_cast<int>(i), {164, y, 140, 10}, ToolText(kStatusBits[i].caption)});
        }
        controls.push_back({Kind::Button, kIdOk, {170, 196, 66, 14}, ToolText("&Ок"), style::Default});
        controls.push_back({Kind::Button, kIdCancel, {242, 196, 66, 14}, ToolText("О&тмена")});
        return DialogTemplate{kHelpContext,        ToolText("Атрибуты и статус сообщения"),
                              kDialogKey,          {0, 0, 312, 214},
                              std::move(controls), dialog_style::CenterOnDesktop};
    }();
    return t;
}

}  // namespace basetool
