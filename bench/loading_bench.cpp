// Start-up's loading: ReadDibFile on a plain 256 x 256 24-bit file and on each
// generated texture, and LoadTextures with all seven on the offscreen context.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/bench_window.h"
#include "game/game_state.h"
#include "render/dib/dib_reader.h"
#include "render/textures.h"

namespace {

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A 256 x 256 24-bit file with the information header and a gradient: rows of
// 768 bytes need no padding.
std::string WriteGradientFile() {
    constexpr std::uint32_t kSide = 256;
    constexpr std::uint32_t kPixelBytes = kSide * kSide * 3;
    std::vector<std::uint8_t> bytes = {'B', 'M'};
    PutLittleEndian(bytes, 54 + kPixelBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);  // the pixels follow the two headers
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, kSide, 4);
    PutLittleEndian(bytes, kSide, 4);
    PutLittleEndian(bytes, 1, 2);   // planes
    PutLittleEndian(bytes, 24, 2);  // bits per pixel
    for (int field = 0; field < 6; ++field) {
        PutLittleEndian(bytes, 0, 4);  // no compression, sizes and colours unset
    }
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            bytes.push_back(static_cast<std::uint8_t>(x));
            bytes.push_back(static_cast<std::uint8_t>(y));
            bytes.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    }
    char path[] = "/tmp/plimsett-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return written ? path : "";
}

std::string gradientFile;

void ReadEachTime(benchmark::State& state, const char* fileName) {
    for (auto _ : state) {
        std::unique_ptr<RgbImage> image = ReadDibFile(fileName);
        if (image == nullptr) {
            state.SkipWithError("the file could not be read");
            break;
        }
        benchmark::DoNotOptimize(image->pixels.data());
    }
}

void BM_ReadDibFile256x256x24(benchmark::State& state) {
    ReadEachTime(state, gradientFile.c_str());
}
BENCHMARK(BM_ReadDibFile256x256x24)->Unit(benchmark::kMicrosecond);

// One benchmark per generated texture, named after its file.
void RegisterTextureReads() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("texture")) {
        if (entry.path().extension() == ".bmp") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = "texture/" + name;
        benchmark::RegisterBenchmark(
            ("BM_ReadDibFile/" + name).c_str(),
            [path](benchmark::State& state) { ReadEachTime(state, path.c_str()); })
            ->Unit(benchmark::kMicrosecond);
    }
}

// All seven read and built into mipmapped textures, finished; the textures are
// deleted again between iterations, untimed.
void BM_LoadTextures(benchmark::State& state) {
    for (auto _ : state) {
        if (!LoadTextures()) {
            state.SkipWithError("no texture loaded");
            break;
        }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(static_cast<GLsizei>(kTextureSlotCount), gameState.textures.data());
        gameState.textures = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTextures)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    FixRasterizerThreads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    gradientFile = WriteGradientFile();
    if (gradientFile.empty() || !OpenBenchWindow()) {
        std::fprintf(stderr, "cannot prepare the files or the context\n");
        return 1;
    }
    // The game's own textures go: each iteration makes all seven anew.
    glDeleteTextures(static_cast<GLsizei>(kTextureSlotCount), gameState.textures.data());
    gameState.textures = {};
    RegisterTextureReads();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(gradientFile.c_str());
    return 0;
}
