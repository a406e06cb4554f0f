// The command manual, which lies beside the application rather than in the game.

#include "app/App.h"
#include "platform/ApplicationFolder.h"
#include "platform/DesktopOpener.h"

namespace App {

void OpenMan() {
  const platform::FolderItem manual = platform::ApplicationFolder().Child("man").Child("index.html");
  if (manual.Exists()) platform::OpenDocument(manual);
}

}  // namespace App
