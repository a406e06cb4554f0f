#include "ExampleLibrary.h"

#include <string_view>

#include "FuzzGame.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/ButtonSheet.h"
#include "support/MediaFiles.h"
#include "support/PictureFiles.h"

namespace manualplay {

namespace {

namespace fs = std::filesystem;

enum class Form {
  Background, Sheet, Buttons, CursorStrip, Frame, Wav, Ogg, Movie, Scenario, FileScreens
};

struct LibraryFile {
  std::string_view name;
  Form form;
};

// Every scenario ends in a click wait that comes round again (see ExampleGame.h).
const std::string kTail = "\n@" + std::string(kEndAnchor) + "\n*wait.click\n*jmp = @" +
                         std::string(kEndAnchor) + "\n";

// Another scenario file, with the anchors that the examples jump to.
constexpr std::string_view kOtherScenario = "VlkrUTF8\n@top\n@meet\n@park\n別の場面。";

// The game's own load and save screens, one file with an anchor each: a page, then back to
// the play. Each sets a volume of its own on the way, as a screen with its own music does:
// nothing of it may stay once the screen is left.
constexpr std::string_view kFileScreens =
    "VlkrUTF8\n@loadscreen\nロード画面。\n*bgm.volume = 30\n*dialogfileend\n"
    "@savescreen\nセーブ画面。\n*se.volume = 40\n*snd.stop = 300\n*dialogfileend\n";

constexpr LibraryFile kLibrary[] = {
    {"room.png", Form::Background},   {"park.png", Form::Background},
    {"title.png", Form::Background},  {"photo/sea.jpg", Form::Background},
    {"mina.png", Form::Sheet},        {"yui.png", Form::Sheet},
    {"face/mina.png", Form::Sheet},   {"about.png", Form::Sheet},
    {"star0.png", Form::Sheet},       {"star1.png", Form::Sheet},
    {"star2.png", Form::Sheet},       {"star3.png", Form::Sheet},
    {"button.png", Form::Buttons},    {"btnsave.png", Form::Buttons},
    {"cursor.png", Form::CursorStrip}, {"mesbody.png", Form::Frame},
    {"meshead.png", Form::Frame},     {"se/door.wav", Form::Wav},
    {"se/chime.wav", Form::Wav},      {"se/over.wav", Form::Wav},
    {"se/push.wav", Form::Wav},       {"bgm/theme.ogg", Form::Ogg},
    {"voice/yui01.ogg", Form::Ogg},   {"mov/opening.mpg", Form::Movie},
    {"title.txt", Form::Scenario},    {"loadmenu.txt", Form::Scenario},
    {"story.txt", Form::Scenario},    {"filescreens.txt", Form::FileScreens},
};

// A plain colour of its own for each picture, never black, so that what shows of it is told
// from the screen's black.
platform::Color Colour(size_t index) {
  return {uint8_t(60 + 37 * index % 180), uint8_t(200 - 23 * index % 150),
          uint8_t(90 + 11 * index % 160)};
}

constexpr int kSheetWidth = 96;
constexpr int kSheetHeight = 128;
constexpr int kCursorCell = 16;
constexpr int kCursorFrames = 4;
constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 130;
constexpr int kFrameMaskGrey = 64;
constexpr size_t kSoundFrames = 4410;
constexpr int kMovieFrames = 3;

platform::Picture PictureOf(Form form, platform::Color colour, int screenWidth, int screenHeight) {
  switch (form) {
    case Form::Background: return platform::Picture::Create(screenWidth, screenHeight, colour);
    case Form::Sheet: return testsupport::SplitSheet(kSheetWidth, kSheetHeight, colour, 0);
    case Form::Buttons: return testsupport::ButtonSheet(kButtonCellWidth, kButtonCellHeight);
    // Frames of one cell's height one below the other, each picture and mask side by side.
    case Form::CursorStrip:
      return testsupport::SplitSheet(kCursorCell, kCursorFrames * kCursorCell, colour, 0);
    default: return testsupport::SplitSheet(kFrameWidth, kFrameHeight, colour, kFrameMaskGrey);
  }
}

std::string WriteOne(const fs::path& path, Form form, size_t index, int width, int height) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  switch (form) {
    case Form::Wav: return testsupport::WriteToneWav(path.string(), kSoundFrames);
    case Form::Ogg: return testsupport::WriteToneOgg(path.string(), kSoundFrames);
    case Form::Movie: return testsupport::WriteTestMovie(path.string(), kMovieFrames);
    case Form::Scenario:
    case Form::FileScreens: {
      const std::string_view text = form == Form::Scenario ? kOtherScenario : kFileScreens;
      return fuzz::FuzzGame::WriteFile(path, std::string(text) + std::string(kTail))
                 ? ""
                 : "cannot write " + path.string();
    }
    default: break;
  }
  const std::string format = path.extension() == ".jpg" ? "JPEG" : "PNG";
  const std::string bytes =
      platform::PictureTools::Encode(PictureOf(form, Colour(index), width, height), format);
  const bool written = !bytes.empty() && fuzz::FuzzGame::WriteFile(path, bytes);
  return written ? "" : "cannot write " + path.string();
}

}  // namespace

std::string_view ScenarioTail() { return kTail; }

std::string WriteExampleLibrary(const fs::path& data, int screenWidth, int screenHeight) {
  for (size_t i = 0; i < std::size(kLibrary); ++i) {
    const std::string error =
        WriteOne(data / kLibrary[i].name, kLibrary[i].form, i, screenWidth, screenHeight);
    if (!error.empty()) return std::string(kLibrary[i].name) + ": " + error;
  }
  return "";
}

}  // namespace manualplay
