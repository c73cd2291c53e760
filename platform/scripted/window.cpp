// The scripted backend's window, display mode, cursor, boxes and sounds: each
// call is logged with its outcome; the script decides failures and answers.
#include "platform/scripted/scripted_backend.h"

// Stands in for a desktop window: its address is the handle the game holds from
// CreatePlatformWindow until it passes it to DestroyPlatformWindow.
struct PlatformWindow {
    std::string title;
    WindowStyle style = WindowStyle::Windowed;
};

namespace {

const char* ButtonsName(BoxButtons buttons) {
    return buttons == BoxButtons::Ok ? "ok" : "yesno";
}

const char* IconName(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::None:
            return "none";
        case BoxIcon::Question:
            return "question";
        case BoxIcon::Exclamation:
            return "exclamation";
        case BoxIcon::Stop:
            return "stop";
        case BoxIcon::Information:
            return "information";
    }
    // Reached only by a value outside the enumerators, so that every path returns a name.
    return "none";
}

const char* AnswerName(BoxAnswer answer) {
    switch (answer) {
        case BoxAnswer::Ok:
            return "ok";
        case BoxAnswer::Yes:
            return "yes";
        case BoxAnswer::No:
            return "no";
    }
    return "ok";
}

}  // namespace

// The name and procedure are stored only on success; after a failed step the previous ones stand,
// and CreatePlatformWindow checks against that name.
bool RegisterWindowClass(const WindowClass& windowClass) {
    const bool ok = StepSucceeds("register-class");
    LogLine("register-class " + Quoted(windowClass.name) + Outcome(ok));
    if (ok) {
        scripted.className = windowClass.name;
        scripted.procedure = windowClass.procedure;
    }
    return ok;
}

WindowHandle CreatePlatformWindow(const WindowRequest& request) {
    // Fails when the script says so or when the class name differs from the registered one; the
    // log line ends the same way for both.
    const bool ok = StepSucceeds("create-window") && request.className == scripted.className;
    // A windowed request at 10,20 of 800 by 600 logs: create-window "T" class="C" windowed 10,20
    // 800x600 -> ok.
    LogLine("create-window " + Quoted(request.title) + " class=" + Quoted(request.className) +
            (request.style == WindowStyle::Fullscreen ? " fullscreen " : " windowed ") +
            std::to_string(request.x) + "," + std::to_string(request.y) + " " +
            std::to_string(request.width) + "x" + std::to_string(request.height) + Outcome(ok));
    if (!ok) {
        return nullptr;
    }
    scripted.window = new PlatformWindow{request.title, request.style};
    return scripted.window;
}

void ShowPlatformWindow(WindowHandle) {
    LogLine("show-window");
}

void BringWindowToFront(WindowHandle) {
    LogLine("foreground-window");
}

void FocusPlatformWindow(WindowHandle window) {
    LogLine("focus-window");
    scripted.focus = window;
}

WindowHandle FocusedWindow() {
    return scripted.focus;
}

bool DestroyPlatformWindow(WindowHandle window) {
    const bool ok = StepSucceeds("destroy-window");
    LogLine(std::string("destroy-window") + Outcome(ok));
    if (ok) {
        // Both pointers are cleared before the delete, so FocusedWindow cannot hand out a freed
        // record.
        if (scripted.focus == window) {
            scripted.focus = nullptr;
        }
        if (scripted.window == window) {
            scripted.window = nullptr;
        }
        delete window;
    } else {
        // A failed destroy leaves scripted.window and scripted.focus as they were; keeping the
        // record alive here keeps them valid. The list holds void pointers, so the deleter casts
        // back to the real type.
        scripted.abandoned.emplace_back(window,
                                        [](void* p) { delete static_cast<PlatformWindow*>(p); });
    }
    return ok;
}

bool ChangeDisplayMode(int width, int height, int bitsPerPixel) {
    const bool ok = StepSucceeds("display-mode");
    // A failure reads "refused" here, unlike the "fail" of the other steps.
    LogLine("display-mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
            std::to_string(bitsPerPixel) + (ok ? " -> ok" : " -> refused"));
    return ok;
}

void RestoreDisplayMode() {
    LogLine("restore-display-mode");
}

void SetCursorVisible(bool visible) {
    LogLine(visible ? "cursor show" : "cursor hide");
}

BoxAnswer ShowMessageBox(WindowHandle, const char* text, const char* caption, BoxButtons buttons,
                         BoxIcon icon) {
    // An Ok box takes nothing from the script's answers. With "no" queued, an Ok box followed by
    // two Yes/No boxes returns ok, no, then yes by default.
    BoxAnswer answer = BoxAnswer::Ok;
    if (buttons == BoxButtons::YesNo) {
        answer = BoxAnswer::Yes;  // the default button, when the script has no answer left
        if (!scripted.answers.empty()) {
            answer = scripted.answers.front();
            scripted.answers.pop_front();
        }
    }
    LogLine("box " + Quoted(caption) + " " + Quoted(text) + " " + ButtonsName(buttons) + " " +
            IconName(icon) + " -> " + AnswerName(answer));
    return answer;
}

// Nothing is played or waited for, so a Sync sound returns as promptly as an async one and differs
// only in its log line.
void PlayWaveFile(const char* fileName, SoundMode mode) {
    LogLine("sound " + Quoted(fileName) + (mode == SoundMode::Sync ? " sync" : " async"));
}

std::string PlatformName() {
    return "headless, scripted";
}
