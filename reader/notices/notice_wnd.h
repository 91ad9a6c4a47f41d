#pragma once
// The notice window: a caption that shows a short text and closes itself after the given time (plus 400 ms).

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

class CNoticeWnd : public platform::ui::Dialog
{
public:
    enum : int { kCloseTimer = 2635 };
    static constexpr int kExtraMs = 400;

    CNoticeWnd();
    static const platform::ui::DialogTemplate& Template();

    std::string text;  // ANSI; empty keeps the template's caption
    int lifetime_ms = 0;

    bool OnInitDialog() override;
};

}  // namespace reader
