#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"
#include "screen/ObjSelButton.h"

// The buttons on the screen: the items of the current choice and the on-screen menu buttons.
// It opens a choice, follows the pointer over its items and loads button sheets through a
// cache of the last sheet read.
class ControlMgr {
 public:
  std::vector<ObjSelButton> SelB;  // the items of the current choice, in the order built
  int32_t SelBLastLeft = 0;        // the item placed last: the base of relative positions
  int32_t SelBLastTop = 0;
  // During a choice the highlighted item's index, -1 for none; after it the chosen ID.
  int32_t SelBIndex = -1;
  std::vector<ObjSelButton> MenB;  // on-screen menu buttons in creation order
  // The menu button under the pointer, -1 for none. None at first: starting at 0 would take
  // the first hover over button 0 for no change, silent and unpainted.
  int32_t MenBIndex = -1;
  bool ControlPushed = false;      // a menu button was pressed; the click handling clears it
  bool ControlOvered = false;      // a menu button became hovered; the click handling clears it
  // The last press or release was on a menu button drawn disabled: the click it ends is the
  // button's, which does nothing, and moves nothing on. The click handling clears it.
  bool ControlBlocked = false;
  // Sets the window's pointer: the hand over an item or menu button the pointer can choose,
  // the arrow elsewhere. The main window installs it; without it the pointer is left alone.
  std::function<void(bool hand)> PointerShape;
  platform::Picture SelbCache;     // the sheet SelbNew read last, shared with its buttons
  std::string SelbCPath;           // its resource name

  // Clears and drops every item of the choice; SelBIndex stays.
  void SelbDeleteAll();
  // Repaints the shown items onto the picture in their states, their backgrounds saved
  // again from the background first.
  void SelbRefresh(platform::Picture& picture, const platform::Picture& background);
  // Repaints the shown menu buttons onto the picture, each enabled as its command is now;
  // with a background, their backgrounds are saved again from it first.
  void Refresh(platform::Picture& picture, const platform::Picture* background);
  // Each menu button enabled as its command is available now; a face on the picture that
  // shows otherwise (pressable or not), or that the picture no longer holds as the button
  // painted it (drawn over since), is painted again in the state it has. True when
  // something was painted: the row drawn then agrees with what a press does.
  bool MenBFollowEnabling(platform::Picture& picture);
  // Every menu button whose face is on the picture painted again in the state it has, each
  // enabled as its command is available now: over a frame of a transition or a movie, which
  // drew over the faces. True when something was painted.
  bool MenBPaintOver(platform::Picture& picture);
  // The same for the shown menu buttons whose top left corner lies on the body message
  // window (edges included), without saving backgrounds: after the typing of the page drew
  // over them.
  void RefreshOnMes(platform::Picture& picture);
  // The screen stacks the menu buttons that cannot be pressed now under those that can, each
  // group in creation order (a later button above an earlier one), and the click-wait cursor
  // above them all: the face on top is the one the pointer there hits. No pointer move changes
  // the order; a button that becomes ready or not ready takes its place as it is repainted.
  // A menu button painted onto the screen picture by itself (the pointer, a click, a change of
  // what it may do) that meets other faces is painted with them, over the screen under them
  // all, in the stack's order; true when it was (false: it paints alone).
  bool PaintStacked(const ObjSelButton& button, platform::Picture& picture) const;
  // After that paint the cursor is drawn again over the button; `before` is what the picture
  // held before the paint. Each face then knows what the screen shows of it, so that only a
  // draw from outside the stack makes a face be painted again.
  void FaceDrawn(const ObjSelButton& button, platform::Picture& picture,
                 platform::Picture::ContentKey before);
  // The click-wait cursor drew a frame (or its background) onto the screen picture, which
  // held `before`: the faces under it show it from now on.
  void CursorDrawn(platform::Picture& picture, const RECT& place,
                   platform::Picture::ContentKey before);
  // Follows the pointer over the enabled items: the last item whose mask holds the point is
  // highlighted (pushed when click), the one left is drawn normal, and SelBIndex names it
  // (-1 for none). A point on a shown menu button's face is over no item: the buttons lie
  // over the choice. A newly hovered item plays its hover sound. True when something was
  // painted on the picture.
  bool SelBCheck(int32_t x, int32_t y, platform::Picture& picture, bool click);
  // The same over the shown menu buttons whose commands are available now, with MenBIndex;
  // a press sets ControlPushed, a newly hovered button ControlOvered, and a press on a
  // button drawn disabled ControlBlocked. A point off the picture is over no menu button.
  bool ControlsEvent(int32_t x, int32_t y, platform::Picture& picture, bool click);
  void MenBSetVisibleAll(bool on);
  // True when at least one menu button is shown.
  bool MenBGetVisibleAll() const;
  // Opens a button choice: the items and menu buttons drawn over the composed layers into
  // the compositor's next screen, which the main window's transition then shows (ChoiceAppearing).
  void mStartSelB(int32_t effect, int32_t time);
  // Opens a line choice at once (Choice), in the body message window.
  void mStartSel();
  // Appends a new button holding the named sheet, from the cache when it is the sheet read
  // last. "" or the sheet's loading error, which leaves the list and the cache unchanged.
  std::string SelbNew(std::string_view file);

  // The menu buttons' visibility record of a save: their count, then one byte per button,
  // 1 shown, 0 hidden, a save container (ControlMgrSave.cpp).
  std::string SaveEncode() const;
  // "" or "整合性のないセーブファイルです" for a container that does not unwrap or holds
  // fewer entries than it counts; nothing changes then. Entries beyond the last menu button
  // (a save of another build of the game) are ignored; buttons beyond the entries keep their
  // visibility.
  std::string SaveDecode(std::string_view record);
  static bool SavedIsWhole(std::string_view record);

 private:
  void ResetPlacing();
  // The pointer tracking of both lists; `menu` picks the menu buttons' rules.
  bool TrackPointer(std::vector<ObjSelButton>& list, int32_t& index, bool menu, int32_t x,
                    int32_t y, platform::Picture& picture, bool click);
  // The highlight moved to the hit entry (-1 none): the one left drawn normal, the hit one
  // lit, or pushed when click. True when something was painted.
  bool Highlight(std::vector<ObjSelButton>& list, int32_t& index, bool menu, int32_t hit,
                 platform::Picture& picture, bool click);
  // Whether the point lies on a shown menu button's face that a click there would be taken
  // by: an enabled button's, or one drawn disabled.
  bool OnMenuButtonFace(int32_t x, int32_t y, const platform::Picture& picture) const;
  // Each menu button enabled as the command model makes its command available now.
  void EnableMenuButtons();
  // Whether the menu button's face is on the screen picture: painted there and shown still.
  static bool FaceShown(const ObjSelButton& button) {
    return button.Painted && button.MenBActive();
  }
  // The shown menu buttons' faces painted in the stack's order over the screen under them,
  // each in the state it has.
  void PaintStack(platform::Picture& picture);
  // The indexes in MenB in the stack's order, from the bottom.
  std::vector<size_t> StackOrder() const;
  // The click-wait cursor, while it shows, drawn again where it meets what was painted under
  // it; its place joins `drawn` then.
  void CursorOver(std::vector<RECT>& drawn, platform::Picture& picture);
  // Every face on the screen picture takes what the screen shows where the stack painted; the
  // picture's content is the stack's own again when it was before the paint.
  void NoteDrawn(const platform::Picture& picture, const std::vector<RECT>& drawn,
                 platform::Picture::ContentKey before);
  // The whole stack was just painted in order onto the picture: each face takes what the
  // screen shows of it.
  void NoteStackPainted(const platform::Picture& picture);
  // Whether the click-wait cursor is drawn on the screen picture.
  static bool CursorShown();
  // Whether the button is one of MenB, not another (a choice's item).
  bool IsMenuButton(const ObjSelButton& button) const;
  // What the screen picture held when the stack last left it so, each face knowing what it
  // shows there: while the picture still holds it, no face needs to be compared.
  platform::Picture::ContentKey stackKey_;
  // Whether the point lies in the hit mask of a menu button drawn disabled.
  bool OnDisabledMenuButton(int32_t x, int32_t y) const;
};
