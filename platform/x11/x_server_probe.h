// Whether the X server named by DISPLAY answers, asked without Xlib: a stopped
// server accepts a connection but never replies, and an Xlib call on it would
// wait for ever. The display-mode watchdog asks before each attempt.
#pragma once

enum class XServerState {
    Answering,  // replied to a connection set-up (a refusal counts: it answered)
    Silent,     // its socket is there but nothing came back within the wait
    Gone,       // no server listens on its socket any more
};

// Connects to the server of `display` (":N" or "unix:N", a local socket), asks
// for a connection set-up and waits up to `waitMs` for any reply. A display on
// another host cannot be asked this way and counts as answering.
XServerState ProbeXServer(const char* display, int waitMs);
