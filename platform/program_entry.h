// The program's entry: GameMain and the clips and textures of the program,
// which the program gives each backend's main, and the data-folder search both mains
// start with (platform/data_folder.cpp, the same for both backends).
#pragma once

#include <cstddef>
#include <string>

// ---- Start-up, for the programs' entries --------------------------------------

// The texture files the program reads, named as it opens them.
struct TextureFiles {
    const char* const* names = nullptr;
    std::size_t count = 0;
};

// Makes the working directory a data folder, before GameMain: it stays where it
// is when that holds one of the program's `textures` as a regular file (a
// folder that is merely called "texture" is not enough); otherwise it goes to
// the data folder that belongs to this executable and holds them, found from
// the executable's own location (never PATH); when there is none it stays too.
void MoveToDataFolder(TextureFiles textures);
// The folder MoveToDataFolder goes to from `workingFolder` for the executable at
// `executable` (an absolute path, links resolved); empty when it stays.
std::string FindDataFolder(const std::string& workingFolder, const std::string& executable,
                           TextureFiles textures);

// ---- Provided by the program -------------------------------------------------

// The wave files the program plays, named as it will name them to PlayWaveFile;
// a backend may get them ready before GameMain runs.
struct WaveFiles {
    const char* const* names = nullptr;
    std::size_t count = 0;
};
WaveFiles ProgramWaveFiles();
// The textures it reads, which tell its data folder from any other.
TextureFiles ProgramTextureFiles();

// The program's entry, called by the backend's main with the four values a
// desktop hands a program; the game reads none of them.
struct ProgramInstance;
int GameMain(ProgramInstance* instance, ProgramInstance* previousInstance, const char* commandLine,
             int showCommand);
