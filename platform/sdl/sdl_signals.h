// The quitting signals: SIGHUP and SIGQUIT close the game as SIGINT and
// SIGTERM do, through the window's close message.
#pragma once

// SIGHUP and SIGQUIT close the game as SDL makes SIGINT and SIGTERM do; called
// once SDL's video (and with it SDL's own signal handling) has started.
void CatchQuittingSignals();
// True once after such a signal: the caller then queues SDL's quit event.
bool TakeQuittingSignal();
