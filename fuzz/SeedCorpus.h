#pragma once

// The seed corpus of the fuzz targets, made from the project's own games with the project's
// own code: the fixture games packaged (pack, run), the "every" game among them made small,
// save files of it played to its scene with all six sections filled (save), its Vlkr.ini (ini)
// and the fixture and demo scenarios (scenario). The tool velkor_fuzz_seeds writes it into
// fuzz/corpus, and a test compares the committed seeds with what it makes, so that a new save
// record or a changed game cannot leave the fuzzing on files of an earlier format. Inputs that
// fuzzing kept (found-*) or that once made a target fail are kept beside the seeds by hand.

#include <map>
#include <string>
#include <string_view>

namespace fuzz {

// Every seed by its place in the corpus folder, "TARGET/NAME".
using SeedFiles = std::map<std::string, std::string>;

// Makes every seed into `seeds`, the same bytes on every making but for the moment that a
// save records (WithoutMoment). "" or the text that stopped it. Needs the application object.
std::string MakeSeeds(SeedFiles& seeds);

// Whether a file of a target's corpus, by its name, is one that the seed maker makes: not an
// input that fuzzing kept (found-*) or wrote for a failing or slow one (crash-*, leak-*,
// timeout-*, oom-*, slow-unit-*).
bool IsSeedName(std::string_view name);

// The bytes of a seed that are the same on every making: a save file's with the date and time
// it records zeroed, any other file's as they are.
std::string WithoutMoment(std::string_view place, std::string_view bytes);

}  // namespace fuzz
