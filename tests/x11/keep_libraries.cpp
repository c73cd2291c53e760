// A preloaded library for the sanitized game only: dlclose does nothing, so
// every library stays mapped until the process ends. Mesa's GLX vendor and its
// DRI driver are unloaded when SDL closes its display, and LeakSanitizer, which
// looks for leaks only after that, cannot follow pointers those libraries' own
// data held: what they kept shows as leaked (128 and 2 x 56 bytes here, stacks
// ending in "<unknown module>"). Kept mapped, they show nothing.
extern "C" int dlclose(void*) {
    return 0;
}
