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

  // The help command: opens the help document with its own application when Help names a
  // document file (html, htm, txt or pdf) that lies below the game root, also after links
  // are followed; anything else is never handed to the desktop. Otherwise the help window
  // shows the HelpAs text file when it names a file below the root, or else comes to the
  // front, with its built-in help text when it is new.
  void OpenHelp() const;
};
