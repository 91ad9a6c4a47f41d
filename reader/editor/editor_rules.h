#pragma once
// The rules of the message editor that decide something, as plain functions of values: the subject and text
// of an answer, the choice of sender name and address, the address-book options, the e-mail scan, and what
// typing does in the text box (quote prefixes, word marks, line deletion, typing replacements and hints).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"

namespace reader {

// ---- answers
// "RE: " + subject, unless it already begins with "re:" or "re^" (any case) or `DontGenREs` is set.
std::string ReplySubject(std::string_view subject, bool dont_gen_res);
// Kludge lines (0x01 through the next CR LF, or to the end) removed when hidden, else every 0x01 shown as '@'.
std::string ApplyKludgeRule(std::string_view text, bool hide_tags);
// A stored text (OEM, CR line ends) as the editor takes it: ANSI with CR LF.
std::string StoredTextForEditor(std::string_view oem_text);

struct AnswerSource
{
    std::string text;        // ANSI, CR LF: the selected lines (2 or more) or the whole mail
    std::string sender_oem;  // the author, for the quote prefix
    bool forward = false;
    std::string forward_header;  // the forward block the reader built
    bool hide_tags = true;       // `HideTags`
};
// The text box of a reply or a forward: trailing white space removed, the kludge rule, the forward frame or the
// quote, the tear line, origin and SEEN-BY lines defused ("+++", " + Origin", "SEEN+BY: "), ending in CR LF.
std::string AnswerText(const AnswerSource& source);

// ---- addresses and names
// The e-mail addresses of a text, in order (each at most 99 characters).
std::vector<std::string> FindEmailAddresses(std::string_view text);
// The entry sharing the longest common prefix with the address (the earlier on a tie); -1 for no entries.
int LongestPrefixEntry(const std::vector<std::string>& entries, std::string_view address);

struct AliasEntry
{
    std::string name;
    std::vector<std::string> areas;  // the tags in "(...)" behind the alias
};
AliasEntry ParseAlias(std::string_view item);
// The sender choice: 0 the user's name, i + 1 alias i. The last alias that equals the changed mail's sender
// (change mode, changed_sender not empty) or whose areas hold the tag (no case); else 0.
int PickSenderName(const std::vector<AliasEntry>& aliases, std::string_view changed_sender, std::string_view area_tag);

// ---- the address book ("adrbook.cfg": name, address, comment, nickname)
struct EntryOptions
{
    bool has_subject = false, has_text = false, has_header = false, has_footer = false;
    std::string subject, text, header, footer;
};
// The [SUBJECT]= / [S]=, [TEXT]= / [T]=, [HEADER]= / [H]=, [FOOTER]= / [F]= options of a comment: each a quoted
// text below 1000 characters; the long keyword is looked for first.
EntryOptions ParseEntryOptions(std::string_view comment);
// The first entry whose name or nickname equals the text (no case); -1 when none.
int FindAddressBookEntry(const core::CConfigList& book, std::string_view text);

// ---- typing
// Where an Enter splits a quoted line at the caret: the length k of the prefix to repeat (the new line starts
// with the line's first k characters and a blank), or -1 when nothing is repeated.
int QuotePrefixToRepeat(std::string_view line, std::size_t caret);
// The word around the selection enclosed in c; returns the caret behind the second c.
std::size_t MarkWord(std::string& text, std::size_t sel_start, std::size_t sel_end, char c);
// The range [start, end) of the caret's line with its line end, for Ctrl+Y.
void LineAround(std::string_view text, std::size_t caret, std::size_t& start, std::size_t& end);

// The last 20 characters typed into the text box, oldest first.
class TypedTail
{
public:
    static constexpr std::size_t kLength = 20;
    void Push(char c);
    void DropEnd(std::size_t n);
    std::string_view View() const { return m_text; }

private:
    std::string m_text;
};

struct Replacement
{
    std::size_t short_length = 0;
    std::string long_form;  // "/n" turned into CR LF
};
// The first item of the list ("short\tlong") whose short form ends the typed tail; false when none.
bool MatchReplacement(const core::CConfigList& list, std::string_view tail, Replacement& out);
// The caption text of a typing hint whose word ends the tail; null when none.
const char* MatchTypingHint(std::string_view tail);

}  // namespace reader
