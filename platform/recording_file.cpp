// The recording's file, written by a thread of its own, so that the game's
// thread only ever appends to a buffer under a lock that no disk write holds.
// The system's calls are in recording_file_posix.cpp and _windows.cpp.
#include "platform/recording_file.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/recording_system.h"

namespace {

// The most a game's end waits to hear of a write: the file's text is at most a
// second behind the game, so its last writes take a moment at most.
constexpr auto kFlushPeriod = std::chrono::milliseconds(500);

struct RecordingFile {
    RecordingHandle fd = kNoRecordingHandle;
    long owner = 0;  // the process that opened it: a box's forked child never writes it
    std::string path;
    std::mutex bufferLock;  // held to append or to take the buffer, never over a write
    std::mutex writeLock;   // held over each write, so that two never interleave
    std::condition_variable wake;
    std::string pending;        // appended, not yet taken by the writer
    std::string end;            // written after it by FlushRecordingBeforeExit
    bool soon = false;          // pending holds text to be written without waiting out the period
    std::uint64_t written = 0;  // the file's length after the last whole write: whole lines only
    bool closing = false;
    bool failed = false;  // a write failed: nothing more is written
    std::thread writer;
    // A process that leaves main without the game's end still has its file
    // written whole, and its writer joined rather than left running.
    ~RecordingFile() { CloseRecordingFile(); }
};

RecordingFile recording;

// Takes what is pending and writes it; false once the recording has failed.
bool WritePending() {
    RecordingFile& r = recording;
    std::lock_guard<std::mutex> writing(r.writeLock);
    std::string text;
    {
        std::lock_guard<std::mutex> taking(r.bufferLock);
        if (r.failed) {
            return false;
        }
        text.swap(r.pending);
        r.soon = false;
    }
    std::string error;
    if (text.empty() || WriteWhole(r.fd, text, error)) {
        r.written += text.size();
        return true;
    }
    // What a full disk took of this text goes again, so that the file ends
    // with a whole line and plays back to there.
    CutRecording(r.fd, r.written);
    {
        std::lock_guard<std::mutex> taking(r.bufferLock);
        r.failed = true;
        r.pending.clear();
    }
    std::fprintf(stderr, "plimsett: the recording %s stopped: %s\n", r.path.c_str(), error.c_str());
    return false;
}

void RunWriter() {
    RecordingFile& r = recording;
    for (;;) {
        bool closing = false;
        {
            std::unique_lock<std::mutex> waiting(r.bufferLock);
            r.wake.wait_for(waiting, kFlushPeriod,
                            [] { return recording.closing || recording.soon; });
            closing = r.closing;
        }
        if (!WritePending() || closing) {
            return;
        }
    }
}

}  // namespace

bool OpenRecordingFile(const char* path, std::string& why) {
    RecordingFile& r = recording;
    const RecordingHandle fd = CreateRecording(path, why);
    if (fd == kNoRecordingHandle) {
        return false;
    }
    // Nothing of a recording before this one in the process stays (its writer has been joined).
    CloseRecordingFile();
    r.pending.clear();
    r.end.clear();
    r.soon = false;
    r.written = 0;
    r.closing = false;
    r.failed = false;
    r.fd = fd;
    r.owner = ThisProcess();
    r.path = path;
    return true;
}

bool RecordingFileOpen() {
    RecordingFile& r = recording;
    std::lock_guard<std::mutex> taking(r.bufferLock);
    return r.fd != kNoRecordingHandle && !r.failed && !r.closing;
}

void AppendToRecording(const std::string& text, bool soon) {
    RecordingFile& r = recording;
    if (r.fd == kNoRecordingHandle) {
        return;
    }
    {
        std::lock_guard<std::mutex> taking(r.bufferLock);
        if (r.failed || r.closing) {
            return;
        }
        r.pending += text;
        r.soon = r.soon || soon;
        // Started here, by the game's thread, once the program's start (the
        // display-mode watchdog's fork among it) has made no other thread yet.
        if (!r.writer.joinable()) {
            r.writer = std::thread(RunWriter);
        }
    }
    if (soon) {
        r.wake.notify_one();
    }
}

void CloseRecordingFile() {
    RecordingFile& r = recording;
    if (r.fd == kNoRecordingHandle) {
        return;
    }
    {
        std::lock_guard<std::mutex> taking(r.bufferLock);
        r.closing = true;
    }
    r.wake.notify_all();
    if (r.writer.joinable()) {
        r.writer.join();
    } else {
        WritePending();
    }
    CloseRecording(r.fd);
    r.fd = kNoRecordingHandle;
}

void SetRecordingEnd(const std::string& text) {
    RecordingFile& r = recording;
    if (r.fd == kNoRecordingHandle) {
        return;
    }
    std::lock_guard<std::mutex> taking(r.bufferLock);
    r.end = text;
}

void FlushRecordingBeforeExit(const char* why) {
    RecordingFile& r = recording;
    // A box's child losing its own connection ends alone; the game writes its copy of the text.
    if (r.fd == kNoRecordingHandle || ThisProcess() != r.owner) {
        return;
    }
    std::string end;
    {
        std::lock_guard<std::mutex> taking(r.bufferLock);
        end = r.end;
    }
    AppendToRecording(end + "# the end: " + why + "\n");
    WritePending();
}
