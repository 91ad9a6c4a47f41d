#pragma once
// The macros of header and footer templates: a '%' and a letter stand for the names, addresses, date, time and
// subject of the mail answered, the editor's To name and address, or a quick-insert text file (%I and a digit).
// A macro whose value is empty takes the characters of "_/\*#" around it along.

#include <ctime>
#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"

namespace reader {

struct MacroContext
{
    std::string area_tag;          // %A: the area shown in the reader
    core::MailHeader answered;     // the mail answered (OEM texts); cleared fields for a new mail
    std::string answered_subject;  // %G, ANSI
    std::string to_field;          // the editor's To (%n, %N)
    std::string address_field;     // the editor's address (%Z)
    std::time_t now = 0;           // %d, %t
    bool russian_months = false;   // %D and %d with the Russian month names
};

// The template (its "/n" pairs already CR LF) with its macros expanded.
std::string ExpandTemplateMacros(std::string_view tmpl, const MacroContext& context);

}  // namespace reader
