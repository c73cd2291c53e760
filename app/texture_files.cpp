// ProgramTextureFiles: the game's texture files, which the entries look for to
// tell its data folder from any other folder.
#include "game/data_files.h"
#include "platform/program_entry.h"

TextureFiles ProgramTextureFiles() {
    return {kTextureFiles.data(), kTextureFiles.size()};
}
