// Core files and the working folder: which kernel core patterns write into it,
// and the limit the game then sets for itself.
#include "platform/core_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace {

TEST(CoreFiles, PatternsThatWriteIntoTheWorkingFolder) {
    const struct {
        const char* pattern;
        bool inWorkingFolder;
    } kCases[] = {
        {"core", true},
        {"core.%e.%p", true},
        {"", true},
        {"|/usr/lib/systemd/systemd-coredump %P %u %g %s %t %c %h", false},
        {"/var/crash/core.%e.%p", false},
    };
    for (const auto& tested : kCases) {
        EXPECT_EQ(CoreFilesLandInWorkingFolder(tested.pattern), tested.inWorkingFolder)
            << tested.pattern;
    }
}

// The outcome follows this machine's own pattern, whichever it is.
TEST(CoreFiles, LimitOffOnlyWhereCoresWouldLandHere) {
    std::ifstream file("/proc/sys/kernel/core_pattern");
    std::string pattern;
    ASSERT_TRUE(std::getline(file, pattern));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &before), 0);
    rlimit raised = before;
    raised.rlim_cur = raised.rlim_max;  // a core limit to turn off, where the hard limit allows
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &raised), 0);

    KeepCoreFilesOutOfWorkingFolder();
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &after), 0);
    EXPECT_EQ(after.rlim_cur, CoreFilesLandInWorkingFolder(pattern) ? 0 : raised.rlim_cur);
    EXPECT_EQ(after.rlim_max, before.rlim_max);
    setrlimit(RLIMIT_CORE, &before);
}

}  // namespace
