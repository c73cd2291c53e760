// The scripted backend's message queue: script events become due frame by
// frame, key messages flagged as a desktop's; posted messages and the quit
// message follow the desktop's order.
#include <cstdio>

#include "platform/scripted/scripted_backend.h"

namespace {

// The cast gives %llx the type it expects whatever the width of uintptr_t; 32 bytes hold 0x,
// sixteen digits and the terminator.
std::string Hex(std::uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// The argument comes from whichever parameter the kind fills: key-down with code 27 gives "message
// key-down 0x1b", while close has none and ends after its name.
std::string Describe(const Message& message) {
    std::string line = std::string("message ") + MessageName(message.kind);
    std::string argument;
    switch (message.kind) {
        case MessageKind::Size: {
            // A size travels in lParam, width in the low word and height in the high one, so the
            // script's "size 800 600" is logged with the same two numbers.
            const ParamWords size = UnpackWords(static_cast<std::uintptr_t>(message.lParam));
            argument = std::to_string(size.low);
            argument += ' ';
            argument += std::to_string(size.high);
            break;
        }
        case MessageKind::Quit:
            argument = std::to_string(message.wParam);
            break;
        case MessageKind::Close:
            return line;
        default:
            argument = Hex(message.wParam);
            break;
    }
    line += ' ';
    line += argument;
    return line;
}

}  // namespace

const char* MessageName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Quit:
            return "quit";
        case MessageKind::Activate:
            return "activate";
        case MessageKind::SysCommand:
            return "sys-command";
        case MessageKind::Close:
            return "close";
        case MessageKind::KeyDown:
            return "key-down";
        case MessageKind::KeyUp:
            return "key-up";
        case MessageKind::SysKeyDown:
            return "sys-key-down";
        case MessageKind::SysKeyUp:
            return "sys-key-up";
        case MessageKind::Char:
            return "char";
        case MessageKind::Size:
            return "size";
    }
    return "unknown";
}

// Nothing to hold: the script's frames come as fast as they are drawn. It
// logs nothing, so traces do not change.
void StartFrame() {}

namespace {

// A script's key message flagged as a desktop flags it: a system key other
// than F10 comes with Alt, a press of a key already down is an auto-repeat,
// and a release is one of a key that was down.
void FlagKeyMessage(Message& message) {
    if (!IsKeyMessage(message.kind)) {
        return;
    }
    const bool system =
        message.kind == MessageKind::SysKeyDown || message.kind == MessageKind::SysKeyUp;
    const bool release =
        message.kind == MessageKind::KeyUp || message.kind == MessageKind::SysKeyUp;
    const std::uintptr_t code = message.wParam;
    const bool tracked = code < scripted.keysDown.size();
    if (system && code != kKeyF10) {
        message.lParam |= kKeyAltHeldFlag;
    }
    if (release) {
        message.lParam |= kKeyWasDownFlag | kKeyReleasedFlag;
    } else if (tracked && scripted.keysDown.test(code)) {
        message.lParam |= kKeyWasDownFlag;
    }
    if (tracked) {
        scripted.keysDown.set(code, !release);
    }
}

}  // namespace

bool TakeMessage(Message& message) {
    const int nextFrame = scripted.swaps + 1;
    while (!scripted.events.empty() && scripted.events.front().frame <= nextFrame) {
        Message due = scripted.events.front().message;
        due.window = scripted.window;
        FlagKeyMessage(due);
        scripted.queue.push_back(due);
        scripted.events.pop_front();
    }
    if (!scripted.queue.empty()) {
        message = scripted.queue.front();
        scripted.queue.pop_front();
    } else if (scripted.quitPosted) {
        scripted.quitPosted = false;
        message = Message{};
        message.kind = MessageKind::Quit;
        message.wParam = static_cast<std::uintptr_t>(scripted.quitCode);
        LogLine(Describe(message));  // never dispatched
    } else {
        return false;
    }
    return true;
}

void TranslateKeyMessage(const Message& message) {
    // Keys that type a character also post it, as a desktop's translation does.
    if (message.kind != MessageKind::KeyDown) {
        return;
    }
    const std::uintptr_t code = message.wParam;
    const bool types = code == kKeySpace || code == kKeyEnter || code == kKeyEscape ||
                       (code >= kKeyDigit0 && code <= kKeyDigit0 + 9) ||
                       (code >= kKeyLetterA && code < kKeyLetterA + 26);
    if (types) {
        Message character = message;
        character.kind = MessageKind::Char;
        // A letter goes out 0x20 higher, the distance from an ASCII capital to its small letter;
        // Shift is not looked at.
        character.wParam = code >= kKeyLetterA && code < kKeyLetterA + 26 ? code + 0x20 : code;
        // At the front, so that the character is the next message taken, ahead of events already
        // waiting.
        scripted.queue.push_front(character);
    }
}

// Each message is logged as it reaches the window: one the loop holds back
// for a later frame shows there.
std::intptr_t DispatchToWindow(const Message& message) {
    LogLine(Describe(message));
    if (message.window == nullptr || scripted.procedure == nullptr) {
        return 0;
    }
    return scripted.procedure(message.window, message.kind, message.wParam, message.lParam);
}

// Only raises a flag for TakeMessage; a second call before the quit is taken replaces the exit
// code instead of adding another quit.
void PostQuit(int exitCode) {
    LogLine("post-quit " + std::to_string(exitCode));
    scripted.quitPosted = true;
    scripted.quitCode = exitCode;
}

std::intptr_t DefaultWindowProcedure(WindowHandle window, MessageKind kind, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    LogLine(std::string("default ") + MessageName(kind) + " " + Hex(wParam));
    // As on a desktop: Alt+F4 becomes the close command, and that a close request.
    Message next;
    next.window = window;
    if (IsCloseShortcut(kind, wParam, lParam)) {
        next.kind = MessageKind::SysCommand;
        next.wParam = kSysCommandClose;
    } else if (kind == MessageKind::SysCommand && wParam == kSysCommandClose) {
        next.kind = MessageKind::Close;
    } else {
        return 0;
    }
    scripted.queue.push_front(next);
    return 0;
}
