// libFuzzer target: the script reader on any bytes, as plimsett-headless and
// plimsett --replay read a script or a recording someone sent. None may
// crash; a script read has its messages in frame order, every frame in range,
// and the close that ends it last, after every step it names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/script_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script;
    std::string error;
    if (!ParseScript(std::string(data, data + size), script, error)) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();  // every refusal names its line
        }
        return 0;
    }
    int previous = 0;
    for (const ScriptEvent& event : script.events) {
        if (event.frame < previous || event.frame < 1 || event.frame > kMostScriptFrame + 1) {
            std::abort();
        }
        previous = event.frame;
    }
    const ScriptEvent& end = script.events.back();
    if (end.message.kind != MessageKind::Close) {
        std::abort();
    }
    for (const ScriptCheck& check : script.checks) {
        if (check.frame >= end.frame) {
            std::abort();
        }
    }
    for (const ScriptDump& dump : script.dumps) {
        if (dump.frame >= end.frame || dump.path.empty()) {
            std::abort();
        }
    }
    return 0;
}
