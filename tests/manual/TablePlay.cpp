/*
 * Turns the state of a game into text and finds where two stops differ, so that a failed
 * comparison says what is apart. Blocks cuts a save body by the lengths stored in it, and
 * FirstDifference compares two bodies through it, naming the block by its index in kBlockNames.
 * The order of those names must therefore follow the order of the cuts.
 */
#include "TablePlay.h"

namespace savetable {

namespace {

// The blocks of a save body in order: the date with the thumbnail, the six sections by their
// owners, the current file.
constexpr std::string_view kBlockNames[] = {"the date and thumbnail", "the machine section",
                                            "the window section",     "the audio section",
                                            "the layers section",     "the messages section",
                                            "the variables section",  "the current file"};

}  // namespace

// Each loop ends at the shorter of values and keys, so a value without a key is left out.
std::string Variables(const Var& v) {
  std::ostringstream out;
  for (size_t k = 0; k < v.vInt.size() && k < v.IntKeys().size(); ++k) {
    out << "%" << v.IntKeys()[k] << "=" << v.vInt[k] << " ";
  }
  for (size_t k = 0; k < v.vStr.size() && k < v.StrKeys().size(); ++k) {
    out << "$" << v.StrKeys()[k] << "=" << v.vStr[k] << " ";
  }
  return out.str();
}

std::string Tracks(AudioMgr& audio) {
  std::ostringstream out;
  for (int32_t t = 0; t < int32_t(audio.Tr.size()); ++t) {
    const AudioTrack& track = audio.Tr[size_t(t)];
    out << t << ": " << track.Snd->path << " mute " << track.cMute << " fader " << track.cFader
        << " out " << track.cFOut << " in " << track.cFIn << " loop " << track.cLoop << " play "
        << track.fPlay << " gain " << track.fGain << (audio.Playing(t) ? " sounding" : "")
        << "; ";
  }
  return out.str();
}

// Lengths count from the start of their own field: a first value of 10 and a length of 100 read at
// offset 10 end the first block at 110. The cuts are held to the body's size, so substr stays in
// range and the number of blocks is the same for every body. The views point into `body`, which
// must outlive them.
std::vector<std::string_view> Blocks(std::string_view body) {
  const MemoryBlock m = MemoryBlock::FromBytes(body);
  size_t at = m.UInt16Value(0);
  at = std::min(body.size(), at + m.UInt32Value(at));
  std::vector<std::string_view> blocks{body.substr(0, at)};
  for (size_t k = 0; k < SaveSection::kCount; ++k) {
    const size_t length = std::min(body.size() - at, size_t(m.UInt16Value(at)));
    blocks.push_back(body.substr(at, length));
    at += length;
  }
  blocks.push_back(body.substr(at));
  return blocks;
}

// The offset counts from the start of the block, not of the body. When one block is the beginning
// of the other, it is the shorter size: 40 shared bytes of 40 and 44 give "apart at 40 (sizes 40
// and 44)".
std::string FirstDifference(const std::string& a, const std::string& b,
                            const std::set<size_t>& aside) {
  const std::vector<std::string_view> as = Blocks(a);
  const std::vector<std::string_view> bs = Blocks(b);
  for (size_t k = 0; k < as.size(); ++k) {
    if (aside.count(k) || as[k] == bs[k]) continue;
    const auto [at, other] = std::mismatch(as[k].begin(), as[k].end(), bs[k].begin(), bs[k].end());
    return std::string(kBlockNames[k]) + " apart at " + std::to_string(at - as[k].begin()) +
           " (sizes " + std::to_string(as[k].size()) + " and " + std::to_string(bs[k].size()) + ")";
  }
  return "";
}
std::string FirstDifference(const std::string& a, const std::string& b, bool moving) {
  return FirstDifference(a, b, moving ? std::set<size_t>{kLayersBlock} : std::set<size_t>{});
}

// The box starts inside out, so the first differing pixel sets all four sides, and `right` still
// at -1 means none was found. Pixels apart at (3, 5) and (7, 6) give "3, 5, 5 x 2".
std::string DifferingBox(const platform::Picture& a, const platform::Picture& b) {
  int left = a.Width(), top = a.Height(), right = -1, bottom = -1;
  for (int y = 0; y < a.Height() && y < b.Height(); ++y) {
    for (int x = 0; x < a.Width() && x < b.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return "nowhere";
  return std::to_string(left) + ", " + std::to_string(top) + ", " +
         std::to_string(right - left + 1) + " x " + std::to_string(bottom - top + 1);
}

// Test names must be unique and take only letters, digits and underscores: keys "a-b c" at index 2
// give "a_b_2", and the index keeps rows with the same first key apart.
std::string NameOf(std::string_view keys, size_t index) {
  std::string name;
  for (const char ch : keys) {
    if (ch == ' ') break;
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name + "_" + std::to_string(index);
}

}  // namespace savetable
