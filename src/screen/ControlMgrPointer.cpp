#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "ui/PrMenuItem.h"

namespace {

// A menu button that the screen holds only in part shows that part alone, and only there
// does it answer the pointer: the bands beside the screen (full screen) hit no button.
bool OnScreen(int32_t x, int32_t y, const platform::Picture& picture) {
  return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
}

}  // namespace

bool ControlMgr::SelBCheck(int32_t x, int32_t y, platform::Picture& picture, bool click) {
  if (SelB.empty()) return false;
  // The menu buttons lie over the items: where a face holds the point, a click there is the
  // button's, so no item is under the pointer, and the pointer keeps the button's shape.
  if (OnMenuButtonFace(x, y, picture)) {
    return Highlight(SelB, SelBIndex, false, -1, picture, click);
  }
  return TrackPointer(SelB, SelBIndex, false, x, y, picture, click);
}

bool ControlMgr::ControlsEvent(int32_t x, int32_t y, platform::Picture& picture, bool click) {
  if (MenB.empty()) return false;
  EnableMenuButtons();
  ControlBlocked = click && OnScreen(x, y, picture) && OnDisabledMenuButton(x, y);
  return TrackPointer(MenB, MenBIndex, true, x, y, picture, click);
}

bool ControlMgr::OnMenuButtonFace(int32_t x, int32_t y, const platform::Picture& picture) const {
  if (!OnScreen(x, y, picture)) return false;
  for (const ObjSelButton& button : MenB) {
    // The click's own test: an enabled button takes it, a face drawn disabled blocks it.
    const bool takesClicks = button.Ena || FaceShown(button);
    if (takesClicks && button.MenBActive() && button.WithinShape(x, y)) return true;
  }
  return false;
}

bool ControlMgr::OnDisabledMenuButton(int32_t x, int32_t y) const {
  for (const ObjSelButton& button : MenB) {
    if (FaceShown(button) && !button.Ena && button.WithinShape(x, y)) return true;
  }
  return false;
}

void ControlMgr::EnableMenuButtons() {
  if (!Globals::RAM || !Globals::RAM->MENU) return;
  const PrMenuItem& commands = *Globals::RAM->MENU;
  for (ObjSelButton& button : MenB) button.Ena = commands.IsEnabled(button.MnCmd);
}

bool ControlMgr::TrackPointer(std::vector<ObjSelButton>& list, int32_t& index, bool menu,
                              int32_t x, int32_t y, platform::Picture& picture, bool click) {
  if (list.empty()) return false;
  int32_t hit = -1;
  const bool onScreen = OnScreen(x, y, picture);
  for (int32_t i = 0; i < int32_t(list.size()); ++i) {
    const ObjSelButton& item = list[size_t(i)];
    const bool candidate = item.Ena && (!menu || (onScreen && item.MenBActive()));
    if (candidate && item.WithinMask(x, y)) hit = i;
  }
  const bool painted = Highlight(list, index, menu, hit, picture, click);
  if (PointerShape) PointerShape(hit >= 0);
  return painted;
}

bool ControlMgr::Highlight(std::vector<ObjSelButton>& list, int32_t& index, bool menu,
                           int32_t hit, platform::Picture& picture, bool click) {
  const int32_t count = int32_t(list.size());
  bool painted = false;
  if (hit != index && index >= 0 && index < count) {
    list[size_t(index)].Draw(ButtonState::Normal, picture);
    painted = true;
  }
  if (hit != index || click) {
    index = hit;
    if (hit >= 0 && click) {
      list[size_t(hit)].Draw(ButtonState::Pressed, picture);
      if (menu) ControlPushed = true;
      painted = true;
    } else if (hit >= 0) {
      ObjSelButton& item = list[size_t(hit)];
      if (Globals::AUD) Globals::AUD->PlaySound(item.mOver);
      item.Draw(ButtonState::Hover, picture);
      if (menu) ControlOvered = true;
      painted = true;
    }
  }
  return painted;
}
