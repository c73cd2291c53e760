// The game window's identity on the desktop: its X11 class hint
// (platform/x11/window_class.h), its Wayland app id, and the icon read with
// the data files' limits and decoded by libpng.
#include "platform/sdl/sdl_identity.h"

#include <png.h>

#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_native_handles.h"
#include "platform/x11/window_class.h"

namespace {

bool PlayerNamedClass() {
    const char* chosenClass = SDL_getenv("SDL_VIDEO_X11_WMCLASS");
    return chosenClass != nullptr && chosenClass[0] != '\0';
}

void SetClassHint(SDL_Window* window) {
    const X11Window x11 = X11WindowOf(window);
    if (x11.display != nullptr) {
        NameWindowClass(x11.display, x11.window, kDesktopEntryName, kDesktopClassName);
    }
}

void SetIcon(SDL_Window* window) {
    std::vector<std::uint8_t> bytes;
    if (ReadDataFile(kIconFileName, kMaxIconFileBytes, bytes) != FileRead::Done) {
        return;
    }
    SDL_Surface* icon = DecodeIcon(bytes.data(), bytes.size());
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);  // SDL keeps a copy
        SDL_FreeSurface(icon);
    }
}

}  // namespace

void NameAppForWayland() {
    if (!PlayerNamedClass()) {
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryName, 0);
    }
}

void GiveWindowIdentity(SDL_Window* window) {
    if (window == nullptr) {
        return;
    }
    if (!PlayerNamedClass()) {
        SetClassHint(window);
    }
    SetIcon(window);
}

SDL_Surface* DecodeIcon(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) {
        return nullptr;
    }
    // libpng's simplified reader keeps its errors in the record; it prints nothing.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    // The size is known from the header, before anything is decoded.
    if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide ||
        image.height > kMaxIconSide) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                       static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    // 8-bit components, so the stride in components is the pitch in bytes.
    if (png_image_finish_read(&image, nullptr, icon->pixels, icon->pitch, nullptr) == 0) {
        png_image_free(&image);
        SDL_FreeSurface(icon);
        return nullptr;
    }
    png_image_free(&image);
    return icon;
}
