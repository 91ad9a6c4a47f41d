#pragma once
// The style values and button ids of message boxes, and the buttons a style shows. Plain values, so that code
// which only says what a box is (the message catalog, the remote monitor's records) needs no window layer.

namespace platform::ui {

// Buttons
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbAbortRetryIgnore = 0x2;
constexpr unsigned kMbYesNoCancel = 0x3;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbRetryCancel = 0x5;
constexpr unsigned kMbButtonMask = 0xF;
// Icons
constexpr unsigned kMbIconStop = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr unsigned kMbIconMask = 0xF0;
// Default button (first, second, third)
constexpr unsigned kMbDefButton1 = 0x000;
constexpr unsigned kMbDefButton2 = 0x100;
constexpr unsigned kMbDefButton3 = 0x200;
constexpr unsigned kMbDefMask = 0xF00;
constexpr unsigned kMbTaskModal = 0x2000;

// Button ids, also the answers of boxes and the ids of dialog buttons.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
constexpr int kIdHelp = 9;

// The button ids of a style, left to right, and the one that Enter presses.
int BoxButtons(unsigned style, int out[3]);
int BoxDefaultAnswer(unsigned style);

}  // namespace platform::ui
