#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/RECT.h"
#include "platform/Picture.h"
#include "screen/PictureEx.h"

// The click-wait cursor: its frames and where it stands.
class ObjCursor {
 public:
  std::string FileName;  // picture of the frames; "" the built-in cursor
  int32_t Maximum = 0;   // number of frames
  int32_t Interval = 0;  // time per frame in units of 10 ms
  int32_t Place = 0;     // 1 a fixed corner of the body window; else after the last character
  // The size the built-in frames were drawn at (the body font's when they were cut, kept to
  // the bound); 0 for a cursor cut from a sheet and for none. A save keeps it, so that a load
  // draws the cursor that was on screen even when the body's size changed since.
  int32_t BuiltSize = 0;
  // Each frame's image (pRaw), grey mask (pAch) and the image carrying the mask (pAll).
  std::vector<PictureEx> Frames;
  int32_t Left = 0;      // screen place of the top left corner
  int32_t Top = 0;
  int32_t Count = 0;     // the frame drawn last
  platform::Picture OffBG;   // the screen under the cursor, frame-sized
  platform::Picture OffTmp;  // where background and frame are composed, frame-sized

  // The most frames a cursor may have. Each frame costs its own pictures whatever its size,
  // so a frame count far beyond any cursor's (a tall sheet cut into rows one pixel high)
  // would cost gigabytes; past this the frames are ones that cannot be made.
  static constexpr int32_t kFramesMax = 1024;
  // The shortest time a frame is shown, in milliseconds: one refresh of a 60 Hz screen. A
  // shorter Interval (0 or below among them) would redraw the cursor faster than any screen
  // shows it, keeping a core busy through every click wait.
  static constexpr int32_t kFrameTimeMin = 16;
  // An interval as a save keeps it, within 0..65535 (655.35 seconds a frame); the cursor
  // command sets it through this, so that a load steps at the pace that was played.
  static int32_t KeptInterval(int64_t v);
  // A placing as a save keeps it: 1 for the fixed corner, 0 for every other, which follows
  // the text as 0 does.
  static int32_t KeptPlacing(int64_t v) { return v == 1 ? 1 : 0; }
  // The time a frame is shown, in milliseconds: Interval x 10, at least kFrameTimeMin.
  int32_t FrameTime() const;
  // Whether a sheet cuts into `frames` frames: a count within 1..kFramesMax, a row of pixels
  // for each frame and a column for each half.
  static bool SheetCuts(const platform::Picture& sheet, int32_t frames);
  static bool FramesFit(int32_t frames) { return frames >= 1 && frames <= kFramesMax; }

  // Cuts the frames again at the body font size: the built-in sheet for an empty FileName
  // (Interval and Maximum then 8), else the named sheet cut into Maximum frames stacked from
  // the top, each row's left half the image and its right half the mask. "" or the error
  // text (also for a Maximum outside 1..kFramesMax); after an error the cursor has no frames.
  // The built-in sheet, 2 x size by 8 x size, is held to the bound of ObjLayer::BoxPixels:
  // past it the frames are those of the largest size within it (1024 on a screen of at most
  // 4096 x 4096 pixels).
  std::string Construct(int32_t size);
  // Construct after a load: the interval stays the saved one, so that the built-in cursor,
  // which Construct sets to 8, steps at the pace the game played it with, and the built-in
  // frames are drawn at the saved BuiltSize (at `bodySize`, the body's font size, for a save
  // that kept none). `sheet` is the named sheet as SavedSheet opened it, which is not read
  // again (null for the built-in one).
  std::string ConstructLoaded(int32_t bodySize, const platform::Picture& sheet);
  bool IsNil() const { return Frames.empty(); }
  // Saves the frame-sized area of the picture at the cursor's place, which every draw puts
  // back under the frame.
  void SetBG(const platform::Picture& picture);
  // The saved background taken again from the picture where the area meets the cursor's
  // place: what lies under the cursor was painted again there.
  void SetBGPart(const platform::Picture& picture, const RECT& area);
  // The cursor's place on the screen picture, frame-sized.
  RECT Area() const;
  // Composes the frame over the saved background (frame -1, or a frame the cursor does not
  // have: the background alone, which erases the cursor) and copies the result to g1 at the
  // cursor's place and to g2 at that place moved by (x, y); either may be null. Count
  // becomes the frame drawn, 0 after erasing. Nothing for a cursor without frames.
  void Draw(int32_t frame, platform::Picture* g1, platform::Picture* g2, int32_t x, int32_t y);
  int32_t FrameWidth() const { return OffBG.Width(); }
  int32_t FrameHeight() const { return OffBG.Height(); }

  // The cursor record of a save: frame count, interval, placing, place and the sheet's name,
  // a save container; the frames are built again after a load (ConstructLoaded). The built-in
  // cursor's record holds, in the name's place, a zero byte and its BuiltSize; a record
  // without it (an earlier save, or a cursor without frames) loads at the body's size. The
  // record keeps the cursor as it is shown: the count of the frames it was cut into (a count
  // set since waits for the next picture and is not kept), the interval as KeptInterval keeps
  // it and the placing as KeptPlacing keeps it.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです" for a container that does not unwrap or is too
  // short for its fields, or that names a sheet with a frame count outside 1..kFramesMax;
  // nothing changes then.
  std::string SaveDec(std::string_view record);
  // Whether SaveDec takes the record and the frames can be cut again from it: a named sheet
  // must also open and cut into the saved count (SheetCuts), as the cursor command made sure
  // when it was cut. Gives the named sheet it opened (null for the built-in cursor) for
  // ConstructLoaded, so that a load reads the sheet once. The built-in cursor is drawn at its
  // saved size, else at `bodySize`, the body window's saved font size: below 1 it has no
  // pixel to be drawn with, and a body size below 1 is no game's either way.
  static bool SavedSheet(std::string_view record, int32_t bodySize, platform::Picture& sheet);

 private:
  // Construct from the named sheet when it is given, else from the sheet it opens.
  std::string ConstructFrom(int32_t size, platform::Picture sheet);
  std::string CreatePcts(const platform::Picture& sheet);
  static int32_t BuiltInSizeMax();
  void NilImages();
};
