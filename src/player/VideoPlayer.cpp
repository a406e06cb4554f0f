#include "player/VideoPlayer.h"

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"

std::string VideoPlayer::Load(std::string_view name) {
  em = Globals::DSK ? Globals::DSK->OpenMov(name) : nullptr;
  if (!em) {
    return "ムービー" + std::string(name) + " が開けません(" +
           std::to_string(FileLib::LastErrorCode) + ")";
  }
  // Counting a movie's panorama nodes needs the movie layer, which is not joined yet: until
  // it is, every movie is a plain one and the cursor keys leave it alone.
  VRMode = false;
  return "";
}

void VideoPlayer::CloseMovie() {
  NilMovie();
  Width = 50;
  Height = 50;
  Top = -100;
}
