// The Wayland compositor looked at with libwayland-client and sockets, before
// and beside SDL's own connection.
#include "platform/wayland/compositor.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Called from the roundtrip in LookAtCompositor, once per global announced; `data` is that
// function's `seat`, which is only ever set, so several seats count as one.
void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        *static_cast<bool*>(data) = true;
    }
}

// Does nothing, but the listener needs it: libwayland aborts on an event whose handler is null.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void DropWaylandLog(const char*, va_list) {}

}  // namespace

Compositor LookAtCompositor() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return Compositor::Absent;
    }
    bool seat = false;
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    wl_registry* registry = wl_display_get_registry(display);
    // The listener goes on before the roundtrip, which dispatches the announcements and returns
    // once the compositor has answered; only then is `seat` final.
    const bool answered = registry != nullptr &&
                          wl_registry_add_listener(registry, &listener, &seat) == 0 &&
                          wl_display_roundtrip(display) >= 0;
    if (registry != nullptr) {
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    if (!answered) {
        return Compositor::Absent;
    }
    return seat ? Compositor::WithSeat : Compositor::NoSeat;
}

// GTK 3 opens no display named by a path of its own, though SDL does.
bool WaylandDisplayAnswers() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        name = "wayland-0";
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (name[0] == '/' || runtime == nullptr || runtime[0] == '\0') {
        return false;
    }
    const std::string path = std::string(runtime) + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating null must fit too: with Linux's 108-byte sun_path, a path of 107 characters
    // passes and one of 108 does not.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Connecting is the whole test: no Wayland request is sent, so success means only that
    // something listens on the socket.
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

bool CompositorLost(wl_display* display) {
    return display != nullptr && wl_display_get_error(display) != 0;
}

void EndForLostCompositor() {
    static const char kText[] = "plimsett: the connection to the Wayland compositor was lost\n";
    // Straight to the descriptor, without the string's null; _exit then skips exit handlers and
    // static destructors, which might still use the dead connection.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(kCompositorLostStatus);
}

void SilenceWaylandLog() {
    // The handler is process-wide and covers only messages logged after this call, so it belongs
    // before the first connection.
    wl_log_set_handler_client(DropWaylandLog);
}
