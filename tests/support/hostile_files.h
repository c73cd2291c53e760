// What a hostile data folder can hold in place of a texture or a clip: a
// directory, a FIFO, a symlink to /dev/zero, a sparse 2 GB file, or a tiny
// file that decodes huge; the two kinds of filesystem the folder is tried on,
// and the set-up of a test that makes its folder on one of them; and the
// process's peak resident size, to bound what any of them costs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/data_folder.h"

enum class FileKind { Directory, Fifo, DevZero, Sparse2Gb };

struct HostileFile {
    const char* name;
    FileKind kind;
};

inline constexpr HostileFile kHostileFiles[] = {
    {.name = "Directory", .kind = FileKind::Directory},
    {.name = "Fifo", .kind = FileKind::Fifo},
    {.name = "DevZero", .kind = FileKind::DevZero},
    {.name = "Sparse2Gb", .kind = FileKind::Sparse2Gb},
};

// Makes `path` a file of that kind (its parent folders too); false on failure.
bool PutHostileFile(const std::filesystem::path& path, FileKind kind);

// Where a test makes its data folder: the build tree (ext4 on the project's
// machines: a directory reports a size of 2^63 there) and /dev/shm (tmpfs).
struct FolderPlace {
    const char* name;
    const char* base;  // empty: the build tree
};

inline constexpr FolderPlace kFolderPlaces[] = {{.name = "BuildTree", .base = ""},
                                                {.name = "DevShm", .base = "/dev/shm"}};

// Named in test output by their names.
void PrintTo(const HostileFile& file, std::ostream* out);
void PrintTo(const FolderPlace& place, std::ostream* out);

// The folder to make data folders under; empty when the place is not there.
std::filesystem::path PlaceFolder(const FolderPlace& place);
// The filesystem's name ("ext4", "tmpfs", or its magic number), for test output.
std::string FileSystemName(const std::filesystem::path& path);

// A test over a folder place and the `Rows` of other tables: its data folder,
// `placedFolder`, is made at the place and its filesystem recorded in the
// test's output; where the place is not on this machine the test is skipped.
template <class Fixture, class... Rows>
class PlacedFolderTest : public Fixture,
                         public testing::WithParamInterface<std::tuple<FolderPlace, Rows...>> {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        const FolderPlace& place = std::get<0>(this->GetParam());
        const std::filesystem::path base = PlaceFolder(place);
        if (base.empty()) {
            GTEST_SKIP() << place.base << " is not here";
        }
        placedFolder.emplace(base);
        this->RecordProperty("filesystem", FileSystemName(placedFolder->folder));
    }

    std::optional<ScopedDataFolder> placedFolder;
};

// A BMP of 60 bytes claiming width x height 8-bit run-length pixels, its only
// data the end-of-picture escape.
std::vector<std::uint8_t> RunLengthEndOnly(std::int32_t width, std::int32_t height);

// The process's peak resident size is set back to its current size, so that
// PeakResidentBytes tells the peak of what follows.
void ResetPeakResident();
std::uint64_t PeakResidentBytes();

// What AddressSanitizer adds to it: its quarantine keeps up to 256 MB (its
// default) of freed memory resident, and loading large textures frees that much.
#if defined(__SANITIZE_ADDRESS__)
#define PLIMSETT_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSETT_TESTS_UNDER_ASAN 1
#endif
#endif
#ifdef PLIMSETT_TESTS_UNDER_ASAN
inline constexpr std::uint64_t kQuarantineBytes = std::uint64_t{256} << 20;
#else
inline constexpr std::uint64_t kQuarantineBytes = 0;
#endif

// Generous: the game with the shipped data peaks near 100 MB, and with seven
// textures at the picture limit near 760 MB.
inline constexpr std::uint64_t kPeakResidentBound = (std::uint64_t{1} << 30) + kQuarantineBytes;
