#pragma once
// The reader's switches that the main window reads once at start-up (and its commands and preferences change
// later): the OEM display of the mail text, the area order of the area steps, the Scroll Lock light, the
// editor's quote repeat and multiple selection, where the sender's location is looked up first, and the
// user's name. Written on the UI thread, read on any.

#include <string>

namespace reader {

struct ReaderSwitches
{
    bool view_oem = false;           // `ViewOem` (Colors)
    bool short_area_list = false;    // `ShortAreaList` (Common): the area steps follow the user's area order
    bool blink_scroll_lock = false;  // `NoBlinkScrollLock` (Common): the light tells of waiting mail
    bool repeat_quote = true;        // `RepeatQuote` (Editor)
    bool multi_space = false;        // `MultiSpace` (Editor)
    bool nodelist_location = false;  // `NdlPrefer` (Editor)
    std::string first_name;          // `FirstName` (Common), at most 99 characters
    std::string second_name;         // `SecondName` (Common)
};

ReaderSwitches CurrentReaderSwitches();
void SetReaderSwitches(const ReaderSwitches& switches);
// Reads every switch with its default.
void LoadReaderSwitches();

}  // namespace reader
