// Showing and hiding the message windows, and the voice stop that clicks and pages share.

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "files/PrText.h"
#include "player/AudioMgr.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "screen/TextDraw.h"
#include "screen/TextRenderingLib.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {

// The name drawn into the screen at the body window's place, when it has no window of its own.
// Laid out in the body window's box, the name keeps to that window as the body's text does.
void DrawNameInBody(platform::TextPainter& g, ObjTxtLayer& body, ObjTxtLayer& name) {
  const platform::TextPainter::InkArea open = g.Clip;
  g.Clip = body.FrameClip();
  for (StyledChar& c : name.Seq.Char) {
    if (body.Shows(c)) TextRenderingLib::DrawStrTo(g, c, name.CSS.Dir, body.Left, body.Top);
  }
  g.Clip = open;
}

}  // namespace

bool WinMain::mMesText() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || !Globals::RAM) return true;
  const PrText& text = *Globals::RAM->TEXT;
  ObjTxtLayer& body = screen->LT[0];
  ObjTxtLayer& name = screen->LT[1];
  const bool skipping = Globals::IsSkipping();
  const bool nameWindow = !name.IsNil() && name.Ena;
  const bool redraw = !body.VisTxt && body.TxtPtr > 0;
  const bool noAppear = skipping || text.MesEfx[0] == 0 || body.Vis;
  const bool readBefore = Globals::CPU && Globals::CPU->Read.IsRead;
  const bool instant = skipping || text.TextSpeed == 0 ||
                       (readBefore && Globals::RAM->MENU->SkpReadWait);

  if (body.TxtPtr < 1) VoicePlayed = false;
  const int32_t last = TextRenderingLib::TSeqGetLen(&body.Seq);
  MsgLayerLib::MesAutoColor();
  screen->MesCalcPos();
  // Counted once laid out: a page longer than its window is typed only as far as it shows.
  body.TxtAutoLen = body.ToReveal();
  platform::TextPainter& g = ScreenGraphics();
  if (!noAppear) screen->GWDraw.Put(Globals::MGW, 0, 0, Globals::MGW.Width(),
                                    Globals::MGW.Height(), 0, 0);
  body.Vis = true;
  if (nameWindow) name.Vis = true;
  screen->RefTxt(Globals::MGW, false);
  body.VisTxt = true;
  // Text hidden since it was shown is drawn again here, so that the appear transition's new
  // screen holds it. Each ending then draws only the characters not drawn yet: a glyph drawn
  // over itself has heavier anti-aliased edges than any redraw of the screen gives it.
  if (redraw) body.TxtDraw(g, 0, body.TxtPtr);
  const int64_t undrawn = redraw ? int64_t(body.TxtPtr) + 1 : 0;
  if (name.IsNil()) {
    DrawNameInBody(g, body, name);
  } else {
    name.VisTxt = true;
    name.RefTxt(g);
  }
  if (instant) {
    body.TxtReveal(g, undrawn, last);
    body.TxtPtr = last;
    VoiceStop();
    RefScr();
    Status = PresentStatus::Idle;
    TIME.Start(1, 0, false);
  } else if (noAppear) {
    body.TxtReveal(g, undrawn, body.TxtPtr);
    RefScr();
    Status = PresentStatus::Typing;
    TIME.Start(text.TextSpeed * 2, body.TxtAutoLen, false);
  } else {
    const platform::Picture page = Globals::MGW;
    Globals::MGW.Put(screen->GWDraw, 0, 0, Globals::MGW.Width(), Globals::MGW.Height(), 0, 0);
    AppearUndrawn = undrawn;
    Status = PresentStatus::MessageAppearing;
    mDrawStart(text.MesEfx[0], screen->GWDraw, page, text.MesEfx[1]);
  }
  return false;
}

bool WinMain::mMesHide() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || !screen->LT[0].Vis) return true;
  Status = PresentStatus::Idle;
  const PrText* text = Globals::RAM ? Globals::RAM->TEXT.get() : nullptr;
  if (!text || text->MesEfx[2] == 0 || Globals::IsSkipping()) {
    MsgLayerLib::MesHide();
    return true;
  }
  MsgLayerLib::MesHideTextOnly();
  screen->LT[0].Vis = false;
  screen->LT[1].Vis = false;
  screen->RefTxt(screen->GWDraw, false);
  Status = PresentStatus::MessageHiding;
  mDrawStart(text->MesEfx[2], Globals::MGW, screen->GWDraw, text->MesEfx[3]);
  return false;
}

void WinMain::VoiceStop() {
  if (Globals::SCR) Globals::SCR->LsLipSync(-1, false);
  AudioMgr* audio = Globals::AUD;
  const bool wanted = Globals::RAM && Globals::RAM->PREF && Globals::RAM->PREF->VoiceStop;
  if (audio && wanted && audio->Playing(AudioMgr::kVoice)) {
    audio->Stop(AudioMgr::kVoice, 0);
    VoicePlayed = false;
  }
}
