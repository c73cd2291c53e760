// libFuzzer target: ReadDibFile on a real file holding the input, the way the
// game reads a texture. The same bytes are also offered through a symlink
// (the same result), a FIFO and a directory named like a texture (each only
// the open box, at once, and the FIFO's bytes left unread). A picture must be
// what DecodeDib makes of the bytes; a refusal must show exactly one of the
// reader's four boxes and give none.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/dib/dib_reader.h"

namespace {

std::filesystem::path folder;  // made at start, removed at exit
std::string regular, linked, fifo, directory;
int fifoFd = -1;  // held open for reading and writing, so writes never wait
std::vector<std::string> boxes;

void RemoveFolder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string OpenBox(const std::string& name) {
    return "Failed to open DIB file " + name + ".\n";
}

bool IsReaderBox(const std::string& text, const std::string& name) {
    return text == OpenBox(name) || text == "Unknown DIB file format." ||
           text == "Image file conversion error." || text == "Out of memory.";
}

// ReadDibFile on `name`, with the box it shows (none: empty).
std::unique_ptr<RgbImage> Read(const std::string& name, std::string& box) {
    boxes.clear();
    std::unique_ptr<RgbImage> image = ReadDibFile(name.c_str());
    Check(boxes.size() == (image == nullptr ? 1u : 0u));
    box = boxes.empty() ? std::string() : boxes.front();
    return image;
}

bool Same(const RgbImage* a, const RgbImage* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

}  // namespace

// The reader's only calls into the platform besides the file reading.
WindowHandle FocusedWindow() {
    return nullptr;
}

BoxAnswer ShowMessageBox(WindowHandle, const char* text, const char* caption, BoxButtons, BoxIcon) {
    Check(std::strcmp(caption, "Error") == 0);
    boxes.emplace_back(text);
    return BoxAnswer::Ok;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/plimsett-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    folder = pattern;
    std::atexit(RemoveFolder);
    regular = (folder / "picture.bmp").string();
    linked = (folder / "linked.bmp").string();
    fifo = (folder / "fifo.bmp").string();
    directory = (folder / "directory.bmp").string();
    std::filesystem::create_symlink("picture.bmp", linked);
    Check(mkfifo(fifo.c_str(), 0600) == 0);
    fifoFd = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    Check(fifoFd >= 0);
    std::filesystem::create_directory(directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        const int fd = open(regular.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        Check(fd >= 0 && (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)));
        close(fd);
    }
    std::string box;
    const std::unique_ptr<RgbImage> image = Read(regular, box);
    DibError error = DibError::None;
    const std::unique_ptr<RgbImage> decoded = DecodeDib(data, size, error);
    Check(Same(image.get(), decoded.get()));
    Check(image != nullptr || IsReaderBox(box, regular));
    Check((box == OpenBox(regular)) == (size == 0));

    std::string linkedBox;
    const std::unique_ptr<RgbImage> throughLink = Read(linked, linkedBox);
    Check(Same(throughLink.get(), image.get()));
    Check(linkedBox == (box == OpenBox(regular) ? OpenBox(linked) : box));

    // The FIFO holds the bytes (as many as its buffer takes); none is read.
    const ssize_t queued = size == 0 ? 0 : write(fifoFd, data, size);
    Check(Read(fifo, box) == nullptr && box == OpenBox(fifo));
    std::vector<std::uint8_t> left(size + 1);
    const ssize_t drained = queued > 0 ? read(fifoFd, left.data(), left.size()) : 0;
    Check(drained == (queued > 0 ? queued : 0));

    // Nor is a directory of that name.
    Check(Read(directory, box) == nullptr && box == OpenBox(directory));
    return 0;
}
