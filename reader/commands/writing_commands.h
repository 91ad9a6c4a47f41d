#pragma once
// The three ways into the message editor and the answers that go through it: a new mail, an answer in this area
// (or, for a carbon copy in a local area, in the area it was copied from), an answer as netmail or in another
// area, a forward, and a change of a mail written here. They check what the mail allows, choose the area the
// mail is written in, remember the mail being answered and its place, and then open the editor.

#include <optional>
#include <string>
#include <string_view>

namespace reader {

class MainWindowPort;

// In LOCALMAIL (index 1) or a local area, other than "$BBSMAILS$", no mail is written.
bool WritingRefusedIn(int area_index, const std::string& tag, bool local);

// The tag that a carbon copy's text names: the fourth word from "CarbonCopy from area " (or "Копия из области "
// in the Russian UI, as OEM); nullopt when the text does not hold it.
std::optional<std::string> CarbonCopySourceTag(std::string_view oem_text, bool russian_ui);

// Create new mail (32863, the answer button and Ins).
void CreateNewMail(MainWindowPort& window);
// Answer as quote (32850, the carbon-copy answer button): in this area, or a carbon copy's source area.
void AnswerAsQuote(MainWindowPort& window);
// Answer as netmail (32843): the answer is written in NETMAIL.
void AnswerAsNetmail(MainWindowPort& window);
// Quote to another area (32851, the button of the other area): the area chosen with the area selection.
void QuoteToAnotherArea(MainWindowPort& window);
// Forward message (32829): the forward block, then an answer in another area that quotes with it.
void ForwardMail(MainWindowPort& window);
// Change current mail (32817): only a mail written here; one already exported after "DY_MAILALRSCANNED".
void ChangeCurrentMail(MainWindowPort& window);
// Answer in another area (Ctrl+Enter, 1615): a mail written here is changed, any other answered.
void AnswerOrChange(MainWindowPort& window);

}  // namespace reader
