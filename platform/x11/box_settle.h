// After an X11 box: waiting for the window manager to let go of the box's
// window before the game makes windows of its own.
#pragma once

// Returns once the manager's _NET_CLIENT_LIST names no window that is gone,
// or after a bounded wait; at once without a manager that keeps the list.
void WaitForBoxLetGo();
