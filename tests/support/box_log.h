// The message boxes in the scripted backend's log, and the line an image
// reading error makes there.
#pragma once

#include <string>
#include <vector>

#include "platform/scripted/scripted.h"

// Every box line logged since the script was last loaded.
inline std::vector<std::string> LoggedBoxes() {
    std::vector<std::string> boxes;
    for (const std::string& line : ScriptedLog()) {
        if (line.rfind("box ", 0) == 0) {
            boxes.push_back(line);
        }
    }
    return boxes;
}

// The logged form of a read error box; a line feed in `text` is logged as \n.
inline std::string ReadErrorBox(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return "box \"Error\" \"" + escaped + "\" ok none -> ok";
}
