#pragma once

// The files that the manual's examples name, written once into a folder that every
// example's game copies as its data folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace manualplay {

// "" or the text of the file that could not be written.
std::string WriteExampleLibrary(const std::filesystem::path& data, int screenWidth,
                                int screenHeight);
// The size of one cell of the button sheets (button.png, btnsave.png): a button's size.
inline constexpr int kButtonCellWidth = 120;
inline constexpr int kButtonCellHeight = 40;
// The game's own load and save screens of the library (filescreens.txt), each a page and
// *dialogfileend, as setting lines name them.
inline constexpr std::string_view kOwnFileScreens =
    "*menu.loadscenario = filescreens@loadscreen\n*menu.saveasscenario = filescreens@savescreen\n";
// The anchor of the click wait after every scenario's last line.
inline constexpr std::string_view kEndAnchor = "playedtoend";
// The lines that end every scenario of the game: a click wait that comes round again.
std::string_view ScenarioTail();

}  // namespace manualplay
