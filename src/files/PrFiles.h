#pragma once

#include <string>

// The names the game's settings give to its help files and to the scenarios the menu commands
// jump to. Set anew by the configuration on every start, never stored.
class PrFiles {
 public:
  std::string Help;    // help document, "/"-separated below the game root
  std::string HelpAs;  // help text file, "/"-separated below the game root
  std::string Open;    // jump target of a custom load screen
  std::string Prefs;   // jump target of a custom preferences screen (kept only)
  std::string SaveAs;  // jump target of a custom save screen
  std::string Start;   // the start scenario, entered when the configuration part ends
  std::string Title;   // the title scenario

  // OpenHelp comes with the help window that it shows.
};
