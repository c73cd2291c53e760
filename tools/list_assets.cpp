// Prints the files plimsett-assets writes, one a line: "data PATH" for the
// data folder's, "icons PATH" for the icon theme's. The build compiles and runs
// it when it is configured, to name the generator's outputs.
#include <cstdio>

#include "tools/asset_files.h"

int main() {
    for (const std::string& file : DataFolderFiles()) {
        std::printf("data %s\n", file.c_str());
    }
    for (const std::string& file : ThemeIconFiles()) {
        std::printf("icons %s\n", file.c_str());
    }
    return 0;
}
