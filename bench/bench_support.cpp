// EnterDataFolder and FixRasterizerThreads.
#include "bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The smallest machine the project runs on has two cores: a count every
// machine can give, so figures from different machines compare.
constexpr const char* kDefaultRasterizerThreads = "2";

}  // namespace

bool EnterDataFolder() {
    if (chdir(PLIMSETT_DATA_DIR) != 0) {
        std::perror("cannot enter the data folder " PLIMSETT_DATA_DIR);
        return false;
    }
    return true;
}

void FixRasterizerThreads() {
    setenv("LP_NUM_THREADS", kDefaultRasterizerThreads, 0);  // a value already set wins
    std::printf("LP_NUM_THREADS=%s\n", std::getenv("LP_NUM_THREADS"));
    std::fflush(stdout);
}
