// The processes SDL 2.26 shows message boxes from, and which of its boxes a box
// becomes. SDL forks a child for every box (its X11 box runs in the plain fork,
// zenity after an exec) and waits for it, retrying through signals; left alone
// such a child outlives a game killed with SIGKILL, keeping the game's X
// connection and standard streams, and no quitting signal can end its box.
// POSIX and Linux (prctl, pidfd) alone: nothing here calls SDL; the backend
// calls these around each box.
#pragma once

// Which of SDL's boxes a box may become.
enum class BoxRoute {
    X11,     // SDL's own X11 box only: zenity cannot start
    Zenity,  // zenity only, on the Wayland display: SDL's X11 box finds no DISPLAY
};

// Called on the main thread just before and just after SDL_ShowMessageBox. In
// between, every child forked dies with the game (PR_SET_PDEATHSIG), holds
// /dev/null as its standard streams and none of the game's other descriptors
// past an exec, sees the environment the route asks for, and ends at once
// when a quitting signal has come.
void BeginBoxChildren(BoxRoute route);
void EndBoxChildren();

// Ends the box child now running, if any; async-signal-safe, for the quitting
// signals' handler.
void EndBoxChild();
