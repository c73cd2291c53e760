// What the desktop knows the game window by: the names that match it to its
// menu entry (the X11 class, the Wayland app id) and the game's icon.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

// The menu entry's name (plimsett.desktop): the X11 instance name and the
// Wayland app id, by which a dock finds the entry and its icon.
inline constexpr const char* kDesktopEntryName = "plimsett";
// The X11 class, which the entry names as its StartupWMClass.
inline constexpr const char* kDesktopClassName = "Plimsett";

// The icon the build makes, in the data folder beside the textures.
inline constexpr const char* kIconFileName = "plimsett.png";
// It is 256 x 256 and about 64 kB; anything much larger is not the game's.
inline constexpr std::size_t kMaxIconFileBytes = std::size_t{1} << 20;
inline constexpr std::uint32_t kMaxIconSide = 512;

// Names the Wayland app id, which SDL reads when its video starts; called
// before that. A name the player gave SDL (SDL_VIDEO_WAYLAND_WMCLASS or
// SDL_VIDEO_X11_WMCLASS) stays.
void NameAppForWayland();
// Gives the window, not yet shown, its X11 class names (unless the player
// named one through SDL_VIDEO_X11_WMCLASS) and the icon from the data folder;
// without a readable icon it has none, and nothing is said.
void GiveWindowIdentity(SDL_Window* window);
// The icon decoded from a PNG file's bytes as 8-bit RGBA; none when the bytes
// are no PNG, are damaged, or picture more than kMaxIconSide a side. Reads
// nothing outside [bytes, bytes + size). The caller frees the surface.
SDL_Surface* DecodeIcon(const std::uint8_t* bytes, std::size_t size);
