#pragma once
// Logging a caller in: the start screen, the name, the password (three wrong ones end the call), the daily
// time of his security level, and the registration of a new user; the questions that the menus ask again
// (language, address, telephone, ANSI, lines per page, password); the console title; saving the user.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/catalog/catalog_format.h"
#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// The time the whole login phase of a call may take, whatever the number of attempts.
constexpr int kBbsLoginSeconds = 600;
// Wrong passwords after which the call ends.
constexpr int kBbsMaxWrongPasswords = 3;

// A language text used as a format: filled when it fits the arguments, else shown as it stands.
std::string BbsFormat(std::string_view format, std::initializer_list<core::CatalogArg> args);

// `BbsLogin`: 1 logged in, 0 aborted or registration failed.
int BbsLogin(BbsTerminal& t);
// `BbsRegisterUser`: 1 registered, 0 aborted or no language file.
int BbsRegisterUser(BbsTerminal& t);
// `BbsAskLanguage`: 1 chosen (the section of all texts and the user's language), 0 aborted or no file.
int BbsAskLanguage(BbsTerminal& t);

// The questions of the registration, also asked by the menu commands; false on abort.
bool BbsAskAddress(BbsTerminal& t);
bool BbsAskTelephone(BbsTerminal& t);
bool BbsAskAnsi(BbsTerminal& t);
bool BbsAskLinesPerPage(BbsTerminal& t);
// The new password asked twice; the registration's form with the empty-password question.
bool BbsAskPassword(BbsTerminal& t);

// `BbsUpdateTitle`: the console title of the logged-in user.
void BbsUpdateTitle(BbsTerminal& t);
// `BbsSaveUser`: 1 saved, 0 when `bbsuser.cfg` holds no item.
int BbsSaveUser(BbsTerminal& t);

}  // namespace mailer
