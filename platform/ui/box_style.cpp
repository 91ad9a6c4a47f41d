#include "platform/ui/box_style.h"

namespace platform::ui {

int BoxButtons(unsigned style, int out[3])
{
    switch (style & kMbButtonMask) {
    case kMbOkCancel: out[0] = kIdOk, out[1] = kIdCancel; return 2;
    case kMbAbortRetryIgnore: out[0] = kIdAbort, out[1] = kIdRetry, out[2] = kIdIgnore; return 3;
    case kMbYesNoCancel: out[0] = kIdYes, out[1] = kIdNo, out[2] = kIdCancel; return 3;
    case kMbYesNo: out[0] = kIdYes, out[1] = kIdNo; return 2;
    case kMbRetryCancel: out[0] = kIdRetry, out[1] = kIdCancel; return 2;
    default: out[0] = kIdOk; return 1;
    }
}

int BoxDefaultAnswer(unsigned style)
{
    int buttons[3];
    const int count = BoxButtons(style, buttons);
    const int index = static_cast<int>((style & kMbDefMask) >> 8);
    return buttons[index < count ? index : 0];
}

}  // namespace platform::ui
