// What the recording's file asks of the operating system, one file per
// system (recording_file_posix.cpp, recording_file_windows.cpp); used by
// recording_file.cpp alone.
#pragma once

#include <cstdint>
#include <string>

// A file descriptor, or a Windows handle, as a number; -1 is none on both.
using RecordingHandle = std::intptr_t;
inline constexpr RecordingHandle kNoRecordingHandle = -1;

// Creates or empties the file; none, with `why` set, when it exists and is no
// regular file or cannot be made. Never waits (a FIFO put there is refused).
RecordingHandle CreateRecording(const char* path, std::string& why);
// Writes the whole text at the file's end; false, with the system's words in `why`.
bool WriteWhole(RecordingHandle file, const std::string& text, std::string& why);
// Cuts the file back to `length` bytes.
void CutRecording(RecordingHandle file, std::uint64_t length);
void CloseRecording(RecordingHandle file);
// The running process's id.
long ThisProcess();
