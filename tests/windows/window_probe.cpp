// window_probe.exe: what the game's windows are on the Windows side, for the
// real-game scenarios under Wine, which see only the X windows Wine made.
//   window_probe.exe window CLASS TITLE  the window's outer rectangle and client size
//   window_probe.exe box CAPTION         the text of the message box with that caption
// Prints one line and exits 0, or exits 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The message text of a box made by MessageBox is its static control 0xFFFF.
constexpr int kBoxTextId = 0xFFFF;

// Control characters as \xNN, so that the text's line feeds stay on one line.
void PrintEscaped(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '\\') {
            std::printf("\\x%02X", byte);
        } else {
            std::putchar(c);
        }
    }
    std::putchar('\n');
}

int ProbeWindow(const char* className, const char* title) {
    const HWND window = FindWindowA(className, title);
    if (window == nullptr) {
        return 1;
    }
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    std::printf("outer %ld,%ld %ldx%ld client %ldx%ld\n", outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom);
    return 0;
}

int ProbeBox(const char* caption) {
    const HWND box = FindWindowA("#32770", caption);  // the dialog class
    const HWND text = box != nullptr ? GetDlgItem(box, kBoxTextId) : nullptr;
    if (text == nullptr) {
        return 1;
    }
    std::string value(static_cast<std::size_t>(GetWindowTextLengthA(text)) + 1, '\0');
    value.resize(static_cast<std::size_t>(
        GetWindowTextA(text, value.data(), static_cast<int>(value.size()))));
    PrintEscaped(value);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "window") == 0) {
        return ProbeWindow(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "box") == 0) {
        return ProbeBox(argv[2]);
    }
    std::fprintf(stderr, "usage: window_probe.exe window CLASS TITLE | box CAPTION\n");
    return 2;
}
