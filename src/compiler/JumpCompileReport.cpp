/*
 * Shows the error text unchanged; other events keep their empty defaults.
 */
#include "compiler/JumpCompileReport.h"

#include "app/App.h"

void JumpCompileReport::Error(const std::string& text) { App::DlgError(text); }
