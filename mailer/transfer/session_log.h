#pragma once
// "session.log" in `BasePath`: the transfer engines' trace of every packet and state change, one line each,
// "dd.mm.yyyy hh:mm:ss " + text. It is appended to, kept open and buffered while a session runs and kept to its
// owner (mode 0600); the outgoing call deletes it at its start. Any thread; lines of two sessions interleave
// whole.

#include <string_view>

namespace mailer {

inline constexpr const char* kSessionLogName = "session.log";

// `LogSession`.
void LogSession(std::string_view text);
void LogSessionF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes out what is buffered; closing ends the session's use of the file.
void FlushSessionLog();
void CloseSessionLog();
// Closes and deletes it.
void DeleteSessionLog();

}  // namespace mailer
