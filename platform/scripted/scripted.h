// Driving the scripted backend from tests and the headless runner: load a
// script, read the log of every platform call it has seen.
//
// Script, one directive a line ('#' starts a comment; a CRLF line end counts as
// LF). Numbers are decimal, leading zeros and all (010 is ten), or 0x-hex, and
// one out of its range is refused with its line, never clamped:
//   answer yes|no            the next Yes/No box gets that answer (in order)
//   fail STEP                that acquiring or releasing step fails
//   at N key-down CODE       (also key-up, sys-key-down, sys-key-up; CODE up to 2^64 - 1): flagged
//                            as a desktop's, a sys key with Alt held (F10 without), a press of a
//                            key down as an auto-repeat
//   at N sys-command CODE    a system command (0xF140 screen saver, 0xF170 monitor power, 0xF060
//                            close)
//   at N minimize | restore | deactivate | activate | close | size W H
//                            queued so that the loop takes it before frame N (frame 1 is the
//                            first, N up to 1000000000; W and H up to 65535)
//   at N dump PATH           after frame N's swap, the frame is written to PATH as a PNG
//                            (a relative PATH from the folder the script was loaded in); only
//                            a new file or a regular one: a FIFO, a device or a folder fails,
//                            and a PATH that is the log's own file is refused with its line
//   trace                    after every swap, one "state frame=N ..." line, the rest of it
//                            what SetScriptedTraceFields gives
//   keep-log on|off          off: log lines are only echoed, not kept (long runs)
// A script that runs out ends the run as a close would: the close is taken before
// the frame after the latest one an "at" line names (before frame 1 when none does).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Replaces the script and clears the log and every record of the previous run
// (windows, queue, frame count). False with `error` set if a line is not understood,
// or names the file the log is echoed to (EchoScriptedLog, set before) for a dump.
bool LoadScript(const std::string& text, std::string& error);

// As an empty script would leave it, without parsing one and without the close
// that ends a script: the log and every record of the last run cleared. Where
// the log goes, and whether it is kept, stay. For tests and benchmarks that
// call the game's parts themselves.
void ResetScriptedRun();

// Every log line since the script was loaded, in order.
const std::vector<std::string>& ScriptedLog();

// Also writes each log line to `stream` as it is made (the headless runner's stdout).
void EchoScriptedLog(std::FILE* stream);

// Whether ScriptedLog keeps the lines, now and for every script loaded later
// (it does unless told otherwise; a script's keep-log line overrides it for that
// script). A long run that only echoes them turns this off, so its memory stays flat.
void KeepScriptedLog(bool keep);

// The number of buffer swaps since the script was loaded.
int ScriptedFrameCount();

// What a trace line holds after "state frame=N": the program's own fields,
// which the backend does not know. Kept across scripts; unset, the line ends there.
void SetScriptedTraceFields(std::string (*fields)());
