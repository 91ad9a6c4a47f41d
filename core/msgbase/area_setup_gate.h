#pragma once
// The area setup and the jobs that change areas (tosser, purger): while the user has the area dialog open, those
// jobs wait before they start, so that the user's list is applied first. The dialog says when it opens and
// closes (on the user-interface thread); the jobs wait on their own threads.

#include <functional>

namespace core {

// Wakes the waiting jobs when the setup closes.
void SetAreaSetupOpen(bool open);
bool AreaSetupOpen();

// Returns once the area setup is not open. While it is, each_round is called and the caller waits 3000 ms, or
// less when the setup closes meanwhile.
void WaitWhileAreaDialogOpen(const std::function<void()>& each_round);

}  // namespace core
