#pragma once

// Makes App::DlgError and App::DlgCaution show the error window with the system alert, in
// place of the standard error stream. The application calls it once at start-up; library
// code and unit tests leave it out, so that no window appears without a player.
void InstallDialogWindows();
