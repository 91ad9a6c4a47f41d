#pragma once
// The protocol library's transfers (`ZModemSend`, `ZModemReceive`, `ZModemSetMode`) on the station's own ZModem
// engine: the caller's progress hook hears of every file and step and decides what is received where, and the
// engine's endings become the library's statuses -9999 to -9994.

namespace mailer {

// Registers the engine with the protocol library; once at start-up, before any answered call.
void InstallZModemLibrary();

}  // namespace mailer
