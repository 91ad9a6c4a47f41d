#pragma once
// Context help of the dialogs: the Help button (id 9) and F1 open the dialog's help topic as a local page.

#include <functional>

namespace platform::ui {
class Dialog;
}

namespace core {

// Shows the help page of the topic (beside the program or in BasePath). Without an installed page the mailer
// log says so once a run.
void ShowHelpTopic(int topic);
// The topic has a page (beside the program or in BasePath).
bool HelpPageInstalled(int topic);

// Makes the dialog's Help button and the F1 key open the topic.
void WireHelp(platform::ui::Dialog& dialog, int help_button, int topic);

// Where ShowHelpTopic sends the topics in place of the page viewer (tests record them); empty: the viewer.
void SetHelpTopicHook(std::function<void(int topic)> hook);

}  // namespace core
