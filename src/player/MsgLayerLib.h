#pragma once

// The small routines of the two message windows (Globals::SCR->LT) that the scenario machine
// and the main window share.
namespace MsgLayerLib {

// Hides the name window and then the body window, composes the screen without them into the
// window picture Globals::MGW and shows it.
void MesHide();
// Hides both windows' text, keeping their frames, composes the screen so into the window
// picture and shows it (MsgLayerLibHide.cpp).
void MesHideTextOnly();
// Empties the page of the body window and then of the name window (ObjTxtLayer::mCLS).
void MesAllCLS();

}  // namespace MsgLayerLib
