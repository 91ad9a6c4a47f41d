#pragma once
// The attributes-and-status dialog of the header editor: a box for each FidoNet attribute of the mail's
// attribute word and for each of the low 14 status flags. OK builds both values from the boxes; bits that have
// no box keep the values they had.

#include <cstdint>
#include <span>

#include "platform/ui/dialog.h"

namespace basetool {

struct MailBit
{
    const char* caption;  // UTF-8
    std::uint32_t bit;
};
std::span<const MailBit> AttributeBits();
std::span<const MailBit> StatusBits();

// The value with the bits of the boxes set as checked (one flag per box, in table order) and every other bit kept.
std::uint32_t ApplyBoxes(std::uint32_t value, std::span<const MailBit> bits, std::span<const bool> checked);

class HeaderAttributesDlg : public platform::ui::Dialog
{
public:
    enum : int { kAttributeBase = 1100, kStatusBase = 1200, kAttributesFrame = 1300, kStatusFrame = 1301 };
    static constexpr int kHelpContext = 40;
    static constexpr const char* kDialogKey = "VESKTOOL_HDR_ATTRIBUTES";

    HeaderAttributesDlg(std::uint16_t attributes, std::uint32_t status);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

    std::uint16_t Attributes() const { return m_attributes; }
    std::uint32_t Status() const { return m_status; }

private:
    std::uint16_t m_attributes;
    std::uint32_t m_status;
};

}  // namespace basetool
