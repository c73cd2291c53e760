// plimsett-headless given a script that is no ordinary file, too large, or
// written with CRLF endings, leading zeros or numbers out of range, that has
// no close or dumps to the log's own file: a refusal with status 2 and the
// reason on one line, or the run the script means, and never a hang. Then
// frames dumped to paths that are no regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/hostile_files.h"

namespace fs = std::filesystem;

namespace {

// A short run ends in seconds and a refusal at once; this only catches a hang.
constexpr int kSeconds = 60;
// 16 << 20 is 16777216, the number the refusal in OneByteOverTheCap quotes. A script of exactly
// this size still has to run; one byte more has to be refused.
constexpr std::uintmax_t kScriptCap = std::uintmax_t{16} << 20;

enum class Made { Text, Directory, Fifo, DevZero, Sparse, Missing };

struct ScriptCase {
    const char* name;
    Made made = Made::Text;
    std::string text{};       // the script, for Made::Text (then padded to `size`)
    std::uintmax_t size = 0;  // Made::Sparse: a hole of this size; Text: padded with '#'
    int status = 0;
    const char* says = nullptr;    // a line of the output, "%s" for the script's path
    const char* sameAs = nullptr;  // a script whose run must print the very same
    const char* writes = nullptr;  // a file it leaves in the folder it was started from
    const char* logTo = nullptr;   // standard output redirected to this file in that folder
};

// GoogleTest finds this through the type's namespace when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const ScriptCase& tested, std::ostream* out) {
    *out << tested.name;
}

constexpr const char* kNotRegular = "plimsett-headless: cannot read %s: not a regular file\n";

const ScriptCase kCases[] = {
    {.name = "Directory", .made = Made::Directory, .status = 2, .says = kNotRegular},
    {.name = "FifoWithNoWriter", .made = Made::Fifo, .status = 2, .says = kNotRegular},
    {.name = "LinkToDevZero", .made = Made::DevZero, .status = 2, .says = kNotRegular},
    {.name = "Missing",
     .made = Made::Missing,
     .status = 2,
     .says = "plimsett-headless: cannot read %s: No such file or directory\n"},
    {.name = "OneByteOverTheCap",
     .made = Made::Sparse,
     .size = kScriptCap + 1,
     .status = 2,
     .says = "plimsett-headless: cannot read %s: larger than 16777216 bytes\n"},
    {.name = "AtTheCapRuns",
     .text = "answer no\nat 3 close\n",
     .size = kScriptCap,
     .sameAs = "answer no\nat 3 close\n"},
    {.name = "CrlfEndings",
     .text = "answer no\r\nat 3 dump shot.png\r\nat 4 close\r\n",
     .sameAs = "answer no\nat 3 dump shot.png\nat 4 close\n",
     .writes = "shot.png"},
    {.name = "LeadingZeroIsDecimal",
     .text = "answer no\nat 010 close\n",
     .sameAs = "answer no\nat 10 close\n"},
    {.name = "LeadingZeroBeforeANine",
     .text = "answer no\nat 09 key-down 0x025\nat 012 close\n",
     .sameAs = "answer no\nat 9 key-down 0x25\nat 12 close\n"},
    {.name = "KeyCodePast64Bits",
     .text = "answer no\nat 1 key-down 99999999999999999999\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: key-down: 99999999999999999999 is out of range (0 "
             "to 18446744073709551615)\n"},
    {.name = "FramePastTheLast",
     .text = "answer no\nat 1000000001 close\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: at: 1000000001 is out of range (1 to 1000000000)\n"},
    {.name = "CheckPast64Bits",
     .text = "answer no\ncheck 5 0x10000000000000000\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: check: 0x10000000000000000 is out of range (0 to "
             "18446744073709551615)\n"},
    {.name = "SidePast16Bits",
     .text = "# a comment\nat 2 size 640 65536\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: size: 65536 is out of range (0 to 65535)\n"},
    // Run out, a script ends as a close would, after its last step, a dump too.
    {.name = "EmptyEndsAsAClose", .text = "", .sameAs = "at 1 close\n"},
    {.name = "AnswerOnlyEndsAsAClose", .text = "answer no\n", .sameAs = "answer no\nat 1 close\n"},
    {.name = "EndsAfterItsLastStep",
     .text = "answer no\nat 4 dump shot.png\nat 2 key-down 0x25\n",
     .sameAs = "answer no\nat 2 key-down 0x25\nat 4 dump shot.png\nat 5 close\n",
     .writes = "shot.png"},
    // A check is a step too: the recording's last frame is played.
    {.name = "EndsAfterItsLastCheck",
     .text = "answer no\nat 2 key-down 0x25\ncheck 6 0\n",
     .status = 3,
     .says = nullptr},
    // The log in a file: a dump there would overwrite it; one elsewhere is as ever.
    {.name = "DumpToStdoutInAFile",
     .text = "answer no\nat 5 dump /dev/stdout\nat 6 close\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: dump: /dev/stdout is the log's own file\n",
     .logTo = "game.log"},
    {.name = "DumpToTheLogsFileByName",
     .text = "answer no\nat 2 dump game.log\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 2: dump: game.log is the log's own file\n",
     .logTo = "game.log"},
    {.name = "LogInAFileDumpElsewhere",
     .text = "answer no\nat 3 dump shot.png\nat 4 close\n",
     .sameAs = "answer no\nat 3 dump shot.png\nat 4 close\n",
     .writes = "shot.png",
     .logTo = "game.log"},
    // Every line of the log lost: said in one line, and not a run that played.
    // Each line is flushed as it is logged, so by the end the reason has gone
    // with the call that met it: the line says what GNU tools say then.
    {.name = "LogThatCannotBeWritten",
     .text = "answer no\nat 3 close\n",
     .status = 1,
     .says = "plimsett-headless: write error\n",
     .logTo = "/dev/full"},
    {.name = "SignedNumber",
     .text = "at -1 close\n",
     .status = 2,
     .says = "plimsett-headless: %s: line 1: at takes a number from 1 to 1000000000 (decimal or "
             "0x-hex)\n"},
};

std::string WithPath(const char* line, const fs::path& script) {
    std::string text = line;
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, script.string());
}

// Puts the case's script at `script`, and returns false when that fails, so the test stops before
// it runs the program on the wrong thing.
bool Make(const ScriptCase& c, const fs::path& script) {
    switch (c.made) {
        case Made::Text: {
            std::string text = c.text;
            // The comparison also keeps the unsigned subtraction below from wrapping when `size`
            // is 0 or shorter than the text.
            if (c.size > text.size()) {
                // One byte is held back for the closing line feed. AtTheCapRuns has 21 bytes of
                // text, so 16777194 '#' and a line feed bring it to exactly 16777216. As the text
                // ends its own last line, the padding is a single long comment line.
                text.append(c.size - text.size() - 1, '#').push_back('\n');
            }
            return WriteText(script.string(), text);
        }
        case Made::Directory:
            return PutHostileFile(script, FileKind::Directory);
        case Made::Fifo:
            return PutHostileFile(script, FileKind::Fifo);
        case Made::DevZero:
            return PutHostileFile(script, FileKind::DevZero);
        case Made::Sparse:
            // truncate needs a file that exists, so an empty one is written first. Growing it then
            // sets the size without writing 16 MiB of data.
            return WriteText(script.string(), "") &&
                   truncate(script.c_str(), static_cast<off_t>(c.size)) == 0;
        // Nothing is put there: the absent path is the case itself.
        case Made::Missing:
            return true;
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return false;
}

class HeadlessScript : public testing::TestWithParam<ScriptCase> {
  protected:
    ScopedTempFolder folder_;
};

TEST_P(HeadlessScript, IsRefusedOrRunsWithoutAHang) {
    const ScriptCase& c = GetParam();
    ASSERT_FALSE(folder_.path.empty());
    const fs::path script = folder_.path / "game.script";
    ASSERT_TRUE(Make(c, script));

    const fs::path log = c.logTo != nullptr ? folder_.path / c.logTo : fs::path();
    ProgramOutput run = RunProgramFrom(folder_.path, PLIMSETT_HEADLESS, script, kSeconds, log);
    if (!log.empty() && fs::is_regular_file(log)) {
        const std::vector<std::uint8_t> logged = ReadBytes(log.string());
        run.text.append(logged.begin(), logged.end());
    }
    EXPECT_EQ(run.status, c.status) << run.text;
    if (c.says != nullptr) {
        EXPECT_EQ(run.text, WithPath(c.says, script));
    }
    if (c.sameAs != nullptr) {
        const fs::path other = folder_.path / "same.script";
        ASSERT_TRUE(WriteText(other.string(), c.sameAs));
        if (c.writes != nullptr) {
            // By the very name the script gives, nothing after it.
            ASSERT_TRUE(fs::is_regular_file(folder_.path / c.writes)) << run.text;
            fs::rename(folder_.path / c.writes, folder_.path / "first");
        }
        const ProgramOutput same = RunProgramFrom(folder_.path, PLIMSETT_HEADLESS, other, kSeconds);
        EXPECT_EQ(same.status, 0) << same.text;
        EXPECT_EQ(run.text, same.text);
        if (c.writes != nullptr) {
            EXPECT_FALSE(ReadBytes((folder_.path / "first").string()).empty());
            EXPECT_EQ(ReadBytes((folder_.path / "first").string()),
                      ReadBytes((folder_.path / c.writes).string()));
        }
    }
}

// The row's name becomes part of the test's name, so names must differ from each other and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, HeadlessScript, testing::ValuesIn(kCases), CaseName());

// Where a frame is dumped: only a new name or a regular file is written.
enum class Target { NewName, RegularFile, FifoNobodyReads, FifoWithAReader, Directory, DevNull };

struct DumpCase {
    const char* name;
    Target target;
    // Decides both the "ok" or "fail" expected in the log and whether the target is then read back
    // as a PNG.
    bool written;
};

void PrintTo(const DumpCase& tested, std::ostream* out) {
    *out << tested.name;
}

const DumpCase kDumps[] = {
    {.name = "NewName", .target = Target::NewName, .written = true},
    {.name = "RegularFile", .target = Target::RegularFile, .written = true},
    {.name = "FifoNobodyReads", .target = Target::FifoNobodyReads, .written = false},
    {.name = "FifoWithAReader", .target = Target::FifoWithAReader, .written = false},
    {.name = "Directory", .target = Target::Directory, .written = false},
    {.name = "DevNull", .target = Target::DevNull, .written = false},
};

class HeadlessDump : public testing::TestWithParam<DumpCase> {
  protected:
    ScopedTempFolder folder_;
};

// Dumps frame 2 onto the prepared target and closes at frame 3. The exit status has to be 0 for
// every target, so a dump that fails is only logged and the run goes on to its end.
TEST_P(HeadlessDump, WritesOnlyARegularFileAndNeverWaits) {
    const DumpCase& c = GetParam();
    ASSERT_FALSE(folder_.path.empty());
    std::string target = (folder_.path / "frame").string();
    // Stays -1 unless the case opens the FIFO itself; the check at the end relies on that.
    int reader = -1;
    switch (c.target) {
        case Target::NewName:
            break;
        case Target::RegularFile:
            // Longer than any frame's picture: what is left of it would show.
            ASSERT_TRUE(WriteText(target, std::string(4 << 20, 'x')));
            break;
        case Target::FifoNobodyReads:
            // Opening a FIFO for writing normally blocks until somebody reads it, so a plain open
            // in the program would hang here.
            ASSERT_TRUE(PutHostileFile(target, FileKind::Fifo));
            break;
        case Target::FifoWithAReader:
            ASSERT_TRUE(PutHostileFile(target, FileKind::Fifo));
            // Without O_NONBLOCK this open would wait for a writer and the test would hang before
            // starting the program. The descriptor stays open during the run, so the program does
            // find a reader.
            reader = open(target.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            break;
        case Target::Directory:
            ASSERT_TRUE(PutHostileFile(target, FileKind::Directory));
            break;
        case Target::DevNull:
            target = "/dev/null";
            break;
    }
    const fs::path script = folder_.path / "game.script";
    ASSERT_TRUE(WriteText(script.string(), "answer no\nat 2 dump " + target + "\nat 3 close\n"));

    const ProgramOutput run = RunProgramFrom(folder_.path, PLIMSETT_HEADLESS, script, kSeconds);
    EXPECT_EQ(run.status, 0) << run.text;
    const std::string line =
        "dump frame=2 \"" + target + "\" -> " + (c.written ? "ok" : "fail") + "\n";
    // Searched for rather than compared whole, as the run logs other lines as well.
    EXPECT_NE(run.text.find(line), std::string::npos) << run.text;
    if (c.written) {
        const std::vector<std::uint8_t> png = ReadBytes(target);
        // Must stop the test on failure: png[1] and the step back of 8 bytes from the end below
        // need at least that many.
        ASSERT_GT(png.size(), 8u);
        // RegularFile starts with 4194304 bytes of 'x'. Writing over them without cutting the file
        // short would leave the size at that figure, and the strict comparison would fail.
        EXPECT_LT(png.size(), std::size_t{4} << 20);
        EXPECT_EQ(png[1], 'P');
        // The last chunk's name and checksum end every PNG.
        const std::vector<std::uint8_t> end(png.end() - 8, png.end());
        EXPECT_EQ(end, (std::vector<std::uint8_t>{'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
    }
    if (reader >= 0) {
        char byte = 0;
        // With no data, read gives 0 once no writer is left, or -1 if one still holds the FIFO
        // open. Only a byte that was really delivered gives 1.
        EXPECT_LE(read(reader, &byte, 1), 0) << "a byte of the frame went into the FIFO";
        close(reader);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, HeadlessDump, testing::ValuesIn(kDumps), CaseName());

}  // namespace
