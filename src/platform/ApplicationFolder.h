#pragma once

#include "platform/FolderItem.h"

namespace platform {

// The folder that holds the running program; none before the application object exists.
FolderItem ApplicationFolder();

}  // namespace platform
