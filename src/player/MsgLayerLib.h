#pragma once

// The small routines of the two message windows (Globals::SCR->LT) that the scenario machine
// and the main window share.
namespace MsgLayerLib {

// Hides the name window and then the body window, composes the screen without them into the
// window picture Globals::MGW and shows it.
void MesHide();
// Hides both windows' text, keeping their frames, and shows the screen so composed.
void MesHideTextOnly();
// Gives the speaker's colour (PrText::LineCol, keyed by the name window's raw text) to every
// character of both windows that still has its window's default colour.
void MesAutoColor();
// Empties the page of the body window and then of the name window (ObjTxtLayer::mCLS).
void MesAllCLS();

}  // namespace MsgLayerLib
