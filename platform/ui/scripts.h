#pragma once
// The layer's side of test scripting (testing.h): taking the queued answers.

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/testing.h"

namespace platform::ui::scripts {

std::function<void(Dialog&)> TakeDialogScript(const std::string& key);
std::optional<int> TakeBoxAnswer(const testing::BoxCall& call);
void LogBox(const testing::BoxCall& call);
void LogBeep();
bool TakeFileAnswer(std::optional<std::string>& out);  // true when one was queued
bool TakeFolderAnswer(std::optional<std::string>& out);
bool TakeFontAnswer(std::optional<FontSpec>& out);
bool TakeColorAnswer(std::optional<Color>& out);
bool TakeMenuAnswer(int& out);
void AddFailure(std::string text);
// At a pump of the work behind the window (work_window.h): runs the first script waiting for its key.
void RunWorkScript(Dialog& window);

}  // namespace platform::ui::scripts
