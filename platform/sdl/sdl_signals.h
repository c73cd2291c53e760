// The quitting signals: SIGHUP, SIGINT, SIGQUIT and SIGTERM close the game
// through the window's close message, also while a box is up.
#pragma once

// Catches the four signals where the caller left them at their default;
// called first in main, before SDL can put in its own handlers.
void CatchQuittingSignals();
// True once after such a signal: the caller then queues SDL's quit event.
bool TakeQuittingSignal();
// True from such a signal on: the game is ending, and shows no box or window.
bool QuitSignalled();
