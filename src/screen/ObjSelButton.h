#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/AudioFile.h"
#include "lib/RECT.h"
#include "platform/Picture.h"
#include "screen/ButtonState.h"
#include "screen/CSStext.h"
#include "screen/LpIcon.h"
#include "screen/PictureEx.h"
#include "screen/StrctPosition.h"
#include "screen/TextSequence.h"

// A selection button, a text line of a choice or an on-screen menu button. It is made from a
// sheet of two columns (image, grey mask) by four rows (normal, over, push, disabled), draws
// itself by state over the background it saved, and is hit through the mask of its over cell.
class ObjSelButton {
 public:
  // A new icon and position, and a copy of the compositor's default style as label style.
  ObjSelButton();

  ButtonState::Code Status = ButtonState::Normal;  // state last drawn; Repaint forces a paint
  int32_t ID = 0;      // the number a choice reports when this item is chosen
  bool Ena = false;    // can be hit; a disabled button always shows its disabled cell
  // Before Construct the loaded sheet. After it the background under the button once saved:
  // the part of the cell that lay on the picture it was saved from, or that whole picture held
  // without a copy (Saved tells which block); none before the first save.
  platform::Picture OffBG;
  int32_t AccKey = 0;  // raw key code that highlights the item during a choice
  std::shared_ptr<AudioFile> mOver;  // played when the item becomes highlighted
  std::shared_ptr<AudioFile> mPush;  // played when the item is chosen
  // The state cells, each face in pAll with its cell mask; qOver.pAch is the hit mask.
  PictureEx qPush;
  PictureEx qNorm;
  PictureEx qDisa;
  PictureEx qOver;
  StrctPosition Pos;  // top-left corner in window pixels
  CSStext tCSS;       // label style
  TextSequence tSeq;  // label, laid out anew at every paint
  int32_t MnCmd = 0;  // player command of a menu button
  bool MnVisBase = false;  // a menu button counts as shown only while the body window is
  bool Vis = false;
  // A menu button's face is on the screen picture: painted there since the picture was last
  // composed anew. Only such a face can be painted again over its saved background.
  bool Painted = false;
  // A menu button's face as the screen picture held it just after the button painted it
  // there, with the state painted: the face the screen shows is that one only while the
  // picture still holds these pixels where the button sits. Null before the first paint.
  platform::Picture ScreenFace;
  ButtonState::Code ScreenState = ButtonState::Repaint;
  LpIcon Ico;  // drawn at Pos plus its offset
  // The sheet the cells were cut from, by its content: buttons cut from one sheet share their
  // cells. Empty before Construct.
  platform::Picture::ContentKey CutFrom;
  // The block of OffBG holding the saved background and its place in the cell: a button can
  // only cover the screen, so no more than the screen's part of a large cell is kept.
  struct SavedBlock {
    int32_t CellX = 0;  // top left corner in the cell
    int32_t CellY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t SourceX = 0;  // top left corner in OffBG
    int32_t SourceY = 0;
  };
  SavedBlock Saved;

  // Opens the named sheet into OffBG (the mode is not used). "" or the error text: a sheet that
  // cannot be opened (missing, or not read) is named as every other picture that cannot be
  // opened is; one that opens but holds no picture keeps the button's own text.
  std::string Load(int32_t mode, std::string_view file);
  // Cuts OffBG into the four state cells; the button becomes enabled, visible and normal.
  // When another button of the choice or the menu was cut from this very sheet (the choice's
  // buttons of one file get the same sheet), its cells are shared and nothing is cut.
  // "" or the text naming the step that failed; cells built before it stay.
  std::string Construct();
  // Construct for a button whose sheet is the one `made` was cut from: it shares made's cells
  // and cuts nothing. "" or the text naming the step that failed.
  std::string ConstructLike(const ObjSelButton& made);
  // Paints the button in the state onto the picture over its saved background, with its
  // icon and label; nothing when the state is the one last drawn, or when it is hidden.
  void Draw(ButtonState::Code state, platform::Picture& picture);
  // The same, and when it painted and a window picture is given, the button's rectangle is
  // copied from the picture into the window moved by (dx, dy), the picture's place there.
  void Draw(ButtonState::Code state, platform::Picture& picture, platform::Picture* window,
            int32_t dx, int32_t dy);
  // Takes the state to draw in, as Draw does without painting: a disabled button the
  // disabled state whatever is asked, an enabled one the normal state for the disabled one.
  void TakeState(ButtonState::Code state);
  // Paints the face of the state it has onto the picture, with its icon and label, over what
  // the picture holds there.
  void PaintFace(platform::Picture& picture);
  // Paints the part of the face that lies in the area, over what the picture holds there.
  // Icon and label are left out: a menu button, which alone is stacked so, has neither.
  void PaintFacePart(platform::Picture& picture, const RECT& area) const;
  // Puts the saved background back: where the save does not cover the cell's part on the
  // picture, the cell shows white, as it does before its first save.
  void PutBackground(platform::Picture& picture) const;
  // Resolves the position's alignment codes in an area of that size with the cell size.
  void SetAlign(int32_t areaWidth, int32_t areaHeight);
  // Saves the background under the button from the picture, for the next paint: a copy of
  // the part of the cell on it.
  void SetBG(const platform::Picture& background);
  // The same without a copy: the button holds the picture itself, shared with whoever else
  // holds it, so that the buttons saved from one picture keep one screen between them
  // however many they are and however large their cells. A picture painted on afterwards
  // costs a copy of itself then, so a caller painting on the very picture saves with SetBG.
  void ShareBG(const platform::Picture& background);
  // Whether the picture holds, where the button sits, the face the button last painted onto
  // the screen picture: false once anything else drew there (a transition's last picture, a
  // draw shown at once, a loaded screen). A button none of whose cell lies on it always shows its face.
  bool ShowsScreenFace(const platform::Picture& picture) const;
  // The face the screen shows, taken again where the area meets the button: another face or
  // the cursor above it in the stack was painted there, which the screen shows as it should.
  void NoteScreen(const platform::Picture& picture, const RECT& area);
  // The face the screen shows taken again whole: the whole stack was just painted there.
  void NoteScreen(const platform::Picture& picture);
  // The button's cell on the window picture, wherever it lies.
  RECT Cell() const;
  // Whether the window point is inside the enabled button's hit mask.
  bool WithinMask(int32_t x, int32_t y) const;
  // Whether the window point is inside the button's hit mask, enabled or not.
  bool WithinShape(int32_t x, int32_t y) const;
  // Whether a menu button counts as shown.
  bool MenBActive() const;
  // Lets go of the cells and the sheet.
  void Clear();

  // The cell size, that of the faces (none before Construct).
  int32_t CellWidth() const { return qNorm.pAll.Width(); }
  int32_t CellHeight() const { return qNorm.pAll.Height(); }

 private:
  // The end of Construct: nothing saved under the button yet, enabled, visible, normal.
  std::string Ready();
  const PictureEx& Face() const;
  // The cell's part of the picture, in the picture's pixels.
  platform::Picture CellOn(const platform::Picture& picture) const;
  // A button of the choice or the menu, not this one, whose cells were cut from the sheet;
  // none when there is none.
  const ObjSelButton* CutAlike(platform::Picture::ContentKey sheet) const;
  void DrawLabel(platform::Picture& picture);
  // The part of the cell that lies on a picture of that size, in cell pixels; empty (0 wide)
  // when none does.
  SavedBlock OnPicture(const platform::Picture& picture) const;
};
