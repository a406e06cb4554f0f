#pragma once

// The fuzz targets' entry points: each feeds one input to the reader that the program uses
// for that kind of outside file, on a fully wired game, and returns 0 (libFuzzer's "keep").
// The libFuzzer programs and the corpus replay test call the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

// src.vkd followed by arc.vkd (the archive begins at its header line), loaded as a packaged
// game; every resource extracted and opened as a picture and as a sound.
int FuzzPack(const uint8_t* data, size_t size);
// A whole save file, read as the load command and the load screen read it: its preview, then
// every section restored into a running game, then the scene composed once.
int FuzzSave(const uint8_t* data, size_t size);
// Vlkr.ini read at the start of a packaged game.
int FuzzIni(const uint8_t* data, size_t size);
// A scenario file compiled by the one-file compile job of a development game; compiled as
// setting.txt when IsSettingInput.
int FuzzScenario(const uint8_t* data, size_t size);
// An input with a line that begins with "*game.id": the identity that only settings give.
bool IsSettingInput(std::string_view text);
// A package as FuzzPack takes it, loaded and its bytecode run, every display yielding after
// a bounded number of its timer's steps.
int FuzzRun(const uint8_t* data, size_t size);

struct Target {
  std::string_view name;  // also the name of its corpus folder
  int (*run)(const uint8_t* data, size_t size);
};

std::span<const Target> Targets();

}  // namespace fuzz
