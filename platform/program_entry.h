// The program's entry: GameMain and the clips the program plays, which the
// program gives each backend's main, and the data-folder search both mains
// start with (platform/data_folder.cpp, the same for both backends).
#pragma once

#include <cstddef>
#include <string>

// ---- Start-up, for the programs' entries --------------------------------------

// Makes the working directory a data folder, before GameMain: it stays where it
// is when that holds the game's "texture" folder; otherwise it goes to the data
// folder that belongs to this executable, found from the executable's own
// location (never PATH); when there is none it stays too.
void MoveToDataFolder();
// The folder MoveToDataFolder goes to from `workingFolder` for the executable at
// `executable` (an absolute path, links resolved); empty when it stays.
std::string FindDataFolder(const std::string& workingFolder, const std::string& executable);

// ---- Provided by the program -------------------------------------------------

// The wave files the program plays, named as it will name them to PlayWaveFile;
// a backend may get them ready before GameMain runs.
struct WaveFiles {
    const char* const* names = nullptr;
    std::size_t count = 0;
};
WaveFiles ProgramWaveFiles();

// The program's entry, called by the backend's main with the four values a
// desktop hands a program; the game reads none of them.
struct ProgramInstance;
int GameMain(ProgramInstance* instance, ProgramInstance* previousInstance, const char* commandLine,
             int showCommand);
