/* A keyboard for the Wayland tests: one virtual keyboard made at start and
 * kept for the whole run, so the game's window keeps its focus between keys
 * (a tool that makes a keyboard per key takes the focus away each time).
 * Reads lines from standard input, each "down CODE", "up CODE" (an evdev key
 * code: Escape 1, Enter 28, Up 103, Down 108, Left 105, Right 106) or "sleep
 * MS", and answers "ok" on standard output once each has reached the
 * compositor. Ends at the end of its input. Usage: test_keyboard [LAYOUT]. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    }
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "test_keyboard: no Wayland display\n");
        return 1;
    }
    static const struct wl_registry_listener listener = {on_global, on_global_remove};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, NULL);
    wl_display_roundtrip(display);
    if (seat == NULL || manager == NULL) {
        fprintf(stderr, "test_keyboard: the compositor offers no seat or no virtual keyboards\n");
        return 1;
    }
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {NULL, NULL, argc > 1 ? argv[1] : "us", NULL, NULL};
    struct xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, 0);
    char* text =
        keymap != NULL ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    if (text == NULL) {
        fprintf(stderr, "test_keyboard: no keymap\n");
        return 1;
    }
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
        fprintf(stderr, "test_keyboard: cannot hand over the keymap\n");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd, (uint32_t)size);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);

    char line[64];
    while (fgets(line, sizeof line, stdin) != NULL) {
        unsigned value = 0;
        if (sscanf(line, "down %u", &value) == 1) {
            zwp_virtual_keyboard_v1_key(keyboard, now_ms(), value, WL_KEYBOARD_KEY_STATE_PRESSED);
        } else if (sscanf(line, "up %u", &value) == 1) {
            zwp_virtual_keyboard_v1_key(keyboard, now_ms(), value, WL_KEYBOARD_KEY_STATE_RELEASED);
        } else if (sscanf(line, "sleep %u", &value) == 1) {
            usleep(value * 1000u);
        } else {
            fprintf(stderr, "test_keyboard: cannot read %s", line);
            return 1;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "test_keyboard: the compositor is gone\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    free(text);
    return 0;
}
