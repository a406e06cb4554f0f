#include "SaveMutation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "LayersMutation.h"
#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"

namespace fuzz {

namespace {

// The header line in front of a save body.
constexpr size_t kHeadLine = 32;
// A save container: its 32-bit length, its 32-bit sum, then the scrambled payload.
constexpr size_t kContainerHead = 8;
constexpr size_t kSumAt = 4;
constexpr size_t kSumWidth = 4;
constexpr size_t kSectionHead = 2;
constexpr size_t kLongestSection = 0xffff;
constexpr size_t kNoContainers = std::numeric_limits<size_t>::max();

// Each owner's section head: its 16-bit length, and for the layers the active layer behind it.
constexpr std::array<size_t, SaveSection::kCount> kFirstContainer = {2, 2, 2, 4, 2,
                                                                      kNoContainers};

// Bytes of the whole file that a mutation changes: a container, or the local variables'
// entries, inside their section. Offsets are the file's.
struct Region {
  size_t section = 0;  // where the section's 16-bit length is
  size_t sectionLength = 0;
  size_t at = 0;
  size_t length = 0;
  bool container = false;
  size_t index = 0;  // of the containers of its section
};

std::string_view Chars(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The containers of one section from `at` to `end`, as far as their lengths fit.
std::vector<Region> ContainersIn(const uint8_t* data, const Region& section, size_t at) {
  std::vector<Region> found;
  const size_t end = section.section + section.sectionLength;
  while (at <= end && end - at >= kContainerHead) {
    const size_t length = MemoryBlock::FromBytes(Chars(data + at, 4)).UInt32Value(0);
    if (length < kContainerHead || length > end - at) break;
    found.push_back({section.section, section.sectionLength, at, length, true, found.size()});
    at += length;
  }
  return found;
}

// What a mutation may change in each section of the file, in save order: its containers, or
// for the local variables their entries whole.
std::vector<std::vector<Region>> RegionsOf(const uint8_t* file, size_t size) {
  std::vector<std::vector<Region>> regions;
  if (size <= kHeadLine) return regions;
  const std::vector<SavedSection> sections =
      SaveBodySections(Chars(file + kHeadLine, size - kHeadLine));
  for (size_t k = 0; k < sections.size(); ++k) {
    const Region section{kHeadLine + sections[k].at, sections[k].length, 0, 0, false};
    const size_t first = kFirstContainer[k];
    if (first == kNoContainers) {
      regions.push_back({{section.section, section.sectionLength, section.section + kSectionHead,
                          section.sectionLength - kSectionHead, false}});
    } else {
      regions.push_back(ContainersIn(file, section, section.section + first));
    }
  }
  return regions;
}

// The bytes a mutation works on: a container's payload unscrambled, so that the values the
// decoders compare with appear as they are; the scramble's key depends on the length alone,
// so scrambling again gives the payload.
std::string PlainOf(const uint8_t* file, const Region& region) {
  if (!region.container) return std::string(Chars(file + region.at, region.length));
  return EncodingLib::EnStr(
      Chars(file + region.at + kContainerHead, region.length - kContainerHead));
}

// `bytes` in place of the `length` bytes at `at` of the file; gives its new size. The caller
// sees that it fits.
size_t Splice(uint8_t* file, size_t size, size_t at, size_t length, std::string_view bytes) {
  const size_t end = at + length;
  std::memmove(file + at + bytes.size(), file + end, size - end);
  std::memcpy(file + at, bytes.data(), bytes.size());
  return size - length + bytes.size();
}

// The region's new bytes in place of its old ones, the section's length following.
size_t Replace(uint8_t* file, size_t size, const Region& region, std::string_view bytes) {
  size = Splice(file, size, region.at, region.length, bytes);
  MemoryBlock length(kSectionHead);
  length.SetUInt16(0, uint16_t(region.sectionLength + bytes.size() - region.length));
  std::memcpy(file + region.section, length.Data(), kSectionHead);
  return size;
}

// The region's plain bytes mutated; `choice` picks a part of a layers' container.
size_t MutateRegion(uint8_t* file, size_t size, size_t maxSize, SaveSection::Owner owner,
                    const std::vector<Region>& section, size_t k, unsigned choice,
                    Mutator mutate) {
  const Region& region = section[k];
  const size_t room = std::min(maxSize - std::min(maxSize, size),
                               kLongestSection - std::min(kLongestSection, region.sectionLength));
  const std::string plain =
      owner == SaveSection::kLayers
          ? MutateLayersPayload(PlainOf(file, region), k, section.size(), room, choice, mutate)
          : Mutated(PlainOf(file, region), room, mutate);
  const std::string bytes =
      region.container ? EncodingLib::EnSave(MemoryBlock::FromBytes(plain)) : plain;
  return Replace(file, size, region, bytes);
}

// Rewrites the sum of the container: the sum the save engine's own encoder gives its payload.
void FixSum(uint8_t* file, const Region& container) {
  const std::string fixed =
      EncodingLib::EnSave(MemoryBlock::FromBytes(PlainOf(file, container)));
  std::memcpy(file + container.at + kSumAt, fixed.data() + kSumAt, kSumWidth);
}

}  // namespace

std::string Mutated(std::string bytes, size_t room, Mutator mutate) {
  const size_t before = bytes.size();
  bytes.resize(before + room);
  if (bytes.empty()) return bytes;
  bytes.resize(mutate(reinterpret_cast<uint8_t*>(bytes.data()), before, bytes.size()));
  return bytes;
}

std::vector<SavedSection> SaveBodySections(std::string_view body) {
  const MemoryBlock m = MemoryBlock::FromBytes(body);
  std::vector<SavedSection> sections;
  const size_t dates = m.UInt16Value(0);
  if (dates < SaveLocal::kDateBlock || !m.Has(0, dates)) return sections;
  const size_t thumb = m.UInt32Value(dates);
  if (thumb < SaveLocal::kThumbHead || !m.Has(dates, thumb)) return sections;
  size_t pos = dates + thumb;
  for (size_t k = 0; k < SaveSection::kCount && m.Has(pos, kSectionHead); ++k) {
    const size_t length = m.UInt16Value(pos);
    if (length < kSectionHead || !m.Has(pos, length)) break;
    sections.push_back({pos, length});
    pos += length;
  }
  return sections;
}

size_t FirstContainerAt(SaveSection::Owner owner) { return kFirstContainer[owner]; }

size_t FixSaveSums(uint8_t* file, size_t size) {
  size_t fixed = 0;
  for (const std::vector<Region>& section : RegionsOf(file, size)) {
    for (const Region& region : section) {
      if (!region.container) continue;
      FixSum(file, region);
      ++fixed;
    }
  }
  return fixed;
}

size_t HealSave(uint8_t* data, size_t size, size_t maxSize, std::string_view healthy) {
  static const SaveSection::Table owners = SaveSection::Defaults();
  if (size <= kHeadLine || healthy.size() <= kHeadLine) return size;
  const std::vector<SavedSection> found =
      SaveBodySections(Chars(data + kHeadLine, size - kHeadLine));
  const std::string_view good = healthy.substr(kHeadLine);
  const std::vector<SavedSection> goods = SaveBodySections(good);
  // Past the last section found nothing can be told apart: the healthy body from there on (a
  // body whose date or thumbnail block cannot be read, the whole healthy body).
  if (found.size() < goods.size()) {
    const size_t at = found.empty() ? kHeadLine : kHeadLine + found.back().at + found.back().length;
    const std::string_view rest = good.substr(found.empty() ? 0 : goods[found.size()].at);
    if (at + rest.size() <= maxSize) size = Splice(data, size, at, size - at, rest);
  }
  // From the last, so that the places of those before stay as found.
  for (size_t k = std::min(found.size(), goods.size()); k-- > 0;) {
    const size_t at = kHeadLine + found[k].at;
    const std::string_view section = Chars(data + at, found[k].length);
    if (!owners[k].IsWhole || owners[k].IsWhole(section)) continue;
    const std::string_view with = good.substr(goods[k].at, goods[k].length);
    if (size - section.size() + with.size() <= maxSize) {
      size = Splice(data, size, at, section.size(), with);
    }
  }
  return size;
}

size_t MutateSave(uint8_t* data, size_t size, size_t maxSize, unsigned seed, Mutator mutate,
                  std::string_view healthy) {
  if (seed % kRawShare == 0) return mutate(data, size, maxSize);
  // The input may be one that a change of the file as it is (or a failing input of the
  // corpus) left with a wrong sum, or a section that no sum puts right: every later mutation
  // of it would be refused for that alone.
  FixSaveSums(data, size);
  size = HealSave(data, size, maxSize, healthy);
  std::vector<std::vector<Region>> regions = RegionsOf(data, size);
  std::vector<SaveSection::Owner> owners;
  for (size_t k = 0; k < regions.size(); ++k) {
    if (!regions[k].empty()) owners.push_back(SaveSection::Owner(k));
  }
  if (owners.empty()) {
    const size_t mutated = mutate(data, size, maxSize);
    FixSaveSums(data, mutated);
    return mutated;
  }
  unsigned choice = seed / kRawShare;
  const SaveSection::Owner owner = owners[choice % owners.size()];
  choice /= unsigned(owners.size());
  const std::vector<Region>& section = regions[owner];
  return MutateRegion(data, size, maxSize, owner, section, choice % section.size(),
                      unsigned(choice / section.size()), mutate);
}

}  // namespace fuzz
