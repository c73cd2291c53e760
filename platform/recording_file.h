// The file a game is recorded into, written as the game plays: the game
// appends text, which a writer thread of its own puts in the file at least
// twice a second, so that no write on the frame's path can block. One file a
// run. The operating system's side is in recording_file_posix.cpp.
#pragma once

#include <string>

// Makes `path` the recording's file, emptied, before any window: false with
// `why` set when it exists and is not a regular file, or cannot be created.
bool OpenRecordingFile(const char* path, std::string& why);
// Whether a recording file is open and still being written.
bool RecordingFileOpen();
// Adds whole lines to the file. Never waits on the disk; the first call
// starts the writer. `soon`: written at once rather than within the half
// second. A write that fails (a full disk) ends the recording with one line
// on standard error, the file cut back to its last whole line; the game plays
// on, and later text is dropped.
void AppendToRecording(const std::string& text, bool soon = false);
// Everything appended so far written, the writer ended and the file closed;
// for the game's ordinary end.
void CloseRecordingFile();
// The lines that end the file if the process ends without unwinding: the
// check of the last frame shown and a close before the next, kept up to date
// each frame. Never waits on the disk.
void SetRecordingEnd(const std::string& text);
// Everything appended so far written at once, then the end set and a comment
// saying why, from the thread that is ending the process without unwinding
// (a lost display, `why`); the file stays open.
void FlushRecordingBeforeExit(const char* why);
