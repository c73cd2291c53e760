// The data-file layer on Windows: a regular file is read whole within its
// limit, and a directory, a named pipe (served or busy) or a device is refused
// at once, never read or waited on. Each case makes what it names in a fresh
// folder, or names a device of the system.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = 16;

// What a case leaves open while the file is read (a pipe's server, a writer).
using Held = std::shared_ptr<void>;

Held HoldHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return Held(handle, [](HANDLE h) { CloseHandle(h); });
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::wstring PipeName() {
    static int made = 0;
    return L"\\\\.\\pipe\\plimsett-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++made);
}

// A pipe with its server waiting: opening it connects at once, and a read
// would wait for the server to write.
HANDLE ServePipe(const std::wstring& name, DWORD instances) {
    return CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                            instances, 4096, 4096, 0, nullptr);
}

struct Made {
    std::string name;  // as given to the file layer, UTF-8
    Held held;
};

struct FileCase {
    const char* name;
    std::function<Made(const fs::path& folder)> make;
    FileRead result;
    bool opens;
    std::string bytes{};        // when Done
    const char* why = nullptr;  // when set: the reason, exactly
};

void PrintTo(const FileCase& tested, std::ostream* out) {
    *out << tested.name;
}

// The file layer takes UTF-8 names.
std::string Utf8(const fs::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

Made InFolder(const fs::path& folder, const std::string& text) {
    WriteFile(folder / "file.bin", text);
    return {.name = Utf8(folder / "file.bin")};
}

const FileCase kCases[] = {
    {.name = "Regular",
     .make = [](const fs::path& f) { return InFolder(f, "plims"); },
     .result = FileRead::Done,
     .opens = true,
     .bytes = "plims"},
    {.name = "Empty",
     .make = [](const fs::path& f) { return InFolder(f, ""); },
     .result = FileRead::Done,
     .opens = true},
    {.name = "AtTheLimit",
     .make = [](const fs::path& f) { return InFolder(f, std::string(kLimit, 'x')); },
     .result = FileRead::Done,
     .opens = true,
     .bytes = std::string(kLimit, 'x')},
    {.name = "OneByteOverTheLimit",
     .make = [](const fs::path& f) { return InFolder(f, std::string(kLimit + 1, 'x')); },
     .result = FileRead::Unreadable,
     .opens = true,
     .why = "larger than 16 bytes"},
    {.name = "Missing",
     .make = [](const fs::path& f) { return Made{.name = Utf8(f / "none.bin")}; },
     .result = FileRead::Unreadable,
     .opens = false},
    {.name = "Directory",
     .make =
         [](const fs::path& f) {
             fs::create_directory(f / "folder.bmp");
             return Made{.name = Utf8(f / "folder.bmp")};
         },
     .result = FileRead::Unreadable,
     .opens = true,
     .why = "not a regular file"},
    {.name = "NameInUtf8",
     .make =
         [](const fs::path& f) {
             const fs::path path = f / fs::path(u8"p\u00e2t\u00e9.bmp");
             WriteFile(path, "caf\xc3\xa9");
             return Made{.name = Utf8(path)};
         },
     .result = FileRead::Done,
     .opens = true,
     .bytes = "caf\xc3\xa9"},
    {.name = "NameNotUtf8",
     .make = [](const fs::path& f) { return Made{.name = Utf8(f / "") + "\xff.bmp"}; },
     .result = FileRead::Unreadable,
     .opens = false},
    // An editor or the asset tool may have the file open for writing.
    {.name = "OpenElsewhereForWriting",
     .make =
         [](const fs::path& f) {
             Made made = InFolder(f, "plims");
             made.held = HoldHandle(CreateFileW((f / "file.bin").c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
             return made;
         },
     .result = FileRead::Done,
     .opens = true,
     .bytes = "plims"},
    {.name = "ServedNamedPipe",
     .make =
         [](const fs::path&) {
             // Two instances: one for the look, one for the read.
             const std::wstring name = PipeName();
             const Held first = HoldHandle(ServePipe(name, 2));
             const Held second = HoldHandle(ServePipe(name, 2));
             return Made{.name = std::string(name.begin(), name.end()),
                         .held = std::make_shared<std::vector<Held>>(std::vector{first, second})};
         },
     .result = FileRead::Unreadable,
     .opens = true,
     .why = "not a regular file"},
    // Its one instance already taken: opening fails at once rather than waiting.
    {.name = "BusyNamedPipe",
     .make =
         [](const fs::path&) {
             const std::wstring name = PipeName();
             const Held server = HoldHandle(ServePipe(name, 1));
             const Held client = HoldHandle(
                 CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             return Made{.name = std::string(name.begin(), name.end()),
                         .held = std::make_shared<std::vector<Held>>(std::vector{server, client})};
         },
     .result = FileRead::Unreadable,
     .opens = false},
    {.name = "NulDevice",
     .make = [](const fs::path&) { return Made{.name = "NUL"}; },
     .result = FileRead::Unreadable,
     .opens = true,
     .why = "not a regular file"},
    {.name = "NulDeviceInAFolder",
     .make = [](const fs::path& f) { return Made{.name = Utf8(f / "nul")}; },
     .result = FileRead::Unreadable,
     .opens = true,
     .why = "not a regular file"},
};

class WindowsFiles : public testing::TestWithParam<FileCase> {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("plimsett-files-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_P(WindowsFiles, ReadsOnlyARegularFileWithinItsLimit) {
    const FileCase& tested = GetParam();
    const Made made = tested.make(folder_);
    EXPECT_EQ(DataFileOpens(made.name.c_str()), tested.opens);
    std::vector<std::uint8_t> bytes{1, 2, 3};
    std::string why;
    EXPECT_EQ(ReadDataFileTelling(made.name.c_str(), kLimit, bytes, why), tested.result);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), tested.bytes);
    if (tested.result == FileRead::Done) {
        EXPECT_EQ(why, "");
    } else if (tested.why != nullptr) {
        EXPECT_EQ(why, tested.why);
    } else {
        EXPECT_NE(why, "");  // the system's words for it
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFiles, testing::ValuesIn(kCases), CaseName());

}  // namespace
