#pragma once
// printf-style texts for the session traces and log lines, whose formats are the ones the logs are read by.

#include <cstdarg>
#include <string>

namespace mailer {

std::string TextF(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string TextV(const char* format, std::va_list args);

}  // namespace mailer
