// TakeSeamMessage, CountFrameShown and AskYesNo: the recorder and the replay
// hung on the one path every message and box answer takes, whatever the
// backend.
#include "app/seam_messages.h"

#include "app/game_window.h"
#include "app/recorder.h"
#include "game/state_line.h"
#include "platform/script_text.h"

SeamFrames seamFrames;

namespace {

// The desktop's message, in a replay: only what keeps the window whole, and the ways out.
enum class Replayed { Pass, Drop, End };

Replayed DuringReplay(const Message& message) {
    switch (message.kind) {
        case MessageKind::Quit:
        case MessageKind::Size:
            return Replayed::Pass;
        case MessageKind::Close:
            return Replayed::End;
        case MessageKind::KeyDown:
            return message.wParam == kKeyEscape ? Replayed::End : Replayed::Drop;
        default:
            return Replayed::Drop;
    }
}

// The recording's next message due before the coming frame. Its size changes
// are left out: the window is the desktop's, and its size with it.
bool TakeRecordedMessage(Message& message) {
    std::deque<ScriptEvent>& events = replay.script.events;
    while (!events.empty() && events.front().frame <= seamFrames.shown + 1) {
        message = events.front().message;
        events.pop_front();
        if (message.kind != MessageKind::Size) {
            message.window = windowContext.windowHandle;
            FlagScriptKeyMessage(message, replay.keysDown);
            return true;
        }
    }
    return false;
}

}  // namespace

bool TakeSeamMessage(Message& message) {
    if (!replay.on) {
        if (!TakeMessage(message)) {
            return false;
        }
        RecordMessage(message, seamFrames.shown + 1);
        return true;
    }
    while (TakeMessage(message)) {
        switch (DuringReplay(message)) {
            case Replayed::Pass:
                return true;
            case Replayed::End:
                PostQuit(0);
                break;
            case Replayed::Drop:
                break;
        }
    }
    return TakeRecordedMessage(message);
}

void CountFrameShown() {
    const int frame = ++seamFrames.shown;
    RecordFrameShown(frame);
    // A replay that goes astray plays on, for the viewer; the first check it missed is kept.
    std::deque<ScriptCheck>& checks = replay.script.checks;
    while (replay.on && !checks.empty() && checks.front().frame == frame) {
        if (replay.leftAt == 0 && checks.front().value != StateHash()) {
            replay.leftAt = frame;
        }
        checks.pop_front();
    }
}

BoxAnswer AskYesNo(const char* text, const char* caption, BoxIcon icon) {
    if (replay.on) {
        std::deque<BoxAnswer>& answers = replay.script.answers;
        const BoxAnswer answer = answers.empty() ? BoxAnswer::Yes : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
    const BoxAnswer answer = ShowMessageBox(nullptr, text, caption, BoxButtons::YesNo, icon);
    RecordBoxAnswer(answer);
    return answer;
}
