// The quitting signals: SIGHUP, SIGINT, SIGQUIT and SIGTERM close the game
// through the window's close message, also while a box is up.
#pragma once

// Catches the four signals where the caller left them at their default;
// called in main before the first box and before SDL's video starts for the
// game, so that SDL puts in no handlers of its own.
void CatchQuittingSignals();
// True once after such a signal: the caller then queues SDL's quit event.
bool TakeQuittingSignal();
// True from such a signal on: the game is ending, and shows no box or window.
bool QuitSignalled();
