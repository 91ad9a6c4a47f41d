#pragma once
// The boss lines of the profile (section Bosses, keys "Boss0", "Boss1", ...) held in a config list; the
// profile side of them lives with the settings loaders.

namespace core {

class CConfigList;

// Empties the items and appends one line per key up to the first empty one, each ';' turned into a TAB.
void LoadBossList(CConfigList& list);
// Writes item n as "Boss%d" with each TAB as ';' (the caller clears the section first).
void SaveBossList(const CConfigList& list);

}  // namespace core
