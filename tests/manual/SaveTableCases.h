#pragma once

// The rows of the command-reference table (SaveTableTest.cpp, SaveTableReasonTest.cpp): each
// command of the reference with its case, its values at their edges and past them, and the
// commands without a case with their reasons, each reason with the case that shows it.

#include <ostream>
#include <string_view>

namespace savetable {

// A command of the reference with its case: `lines` run it (with what it needs before it),
// a page follows and the save is made; `after` runs after the save, to show on screen what
// the command left that the page does not (a choice's look, a sound's setting). `setting`
// closes setting.txt.
struct SaveCase {
  std::string_view keys;  // the reference's keys this case answers for, space-separated
  std::string_view lines;
  std::string_view after = {};
  std::string_view setting = {};
  // A motion runs: its clocks go on through the page that the load plays again, so the saves
  // made at a stop differ in them and their layers sections are not compared.
  bool moving = false;
};

// A case is named by its keys in the test's messages.
inline void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.keys; }

// How the reason a command needs no case is shown, by a case of its own.
enum class ReasonCheck {
  // Each of the lines is refused at compile in start.txt, with a message naming setting.txt
  // (a line that is no command, an anchor or a jump, is not tried alone).
  kRefusedOutsideSetting,
  // Run in the scenario before the page, they hold in play; after the game starts again and
  // loads the save made at the page, setting.txt's hold, the rest of the stop as played.
  kSettingsAfterLoad,
  // Run before the page, the save made at the page after the load differs from play's in its
  // thumbnail alone, and the stop is as played.
  kThumbnailAlone,
  // Run before the page, the page shows and holds what it does without them: screen, title,
  // tracks, files and the save but for its place in the scenario and the variables read into.
  kAsWithout,
  // The game's own load and save screens, opened at the page and left, leave it as found,
  // and each track once its fades end as where they were not opened.
  kScreensLeftAsFound,
  // The game ends at the lines: no page follows and no save is made.
  kNothingFollows,
  // The table's save is written under its name, and a new start of the game reads it whole.
  kTablesOwnSave,
};

// A command of the reference without a case, why it needs none, and the case that shows the
// reason: `lines` run before the page of a game whose setting.txt closes with `setting`; the
// game it is held against runs `without` in their place.
struct NoCase {
  std::string_view keys;
  std::string_view reason;
  ReasonCheck check;
  std::string_view lines = {};
  std::string_view setting = {};
  std::string_view without = {};
};

inline void PrintTo(const NoCase& c, std::ostream* out) { *out << c.keys; }

// clang-format off
// A picture on layer 1 and the background, drawn: what many cases change.
#define SCENE "*ly.no = 0\n*ly.load = room\n*ly.no = 1\n*ly.load = mina\n*draw = 1, 1\n"
// A button choice after the save, its item commands `ITEM` applied to its first button: a
// choice's look comes from the settings the play holds.
#define BUTTONS(ITEM) "*selectbutton.set = button: *jmp = @sb\n" ITEM "\n" \
    "*selectbutton.set = button: *jmp = @sb\n*b.pos = 0, 60\n*b.text = 次へ\n*b.draw = 1, 1\n@sb\n"
// A line choice after the save, its item commands `ITEM` applied to its first line.
#define SELLINE(ITEM) "*selectline = 一 : *jmp = @sl\n" ITEM "\n*selectline = 二 : *jmp = @sl\n" \
    "*sell.draw\n@sl\n"
// Both choices, plain.
#define CHOICES SELLINE("") BUTTONS("")
// The save shown by buttons: the preview that an item's icon takes.
#define PREVIEW "*savelocal = slot1\n*loadbuffer = slot1\n"
// A menu button, made where a game makes its menu.
inline constexpr std::string_view kMenuButton = "*menu.button.set = btnsave : saveas\n";
// The thumbnail's size, which the game keeps and a save does not.
// Another background drawn and a page after it: the message window hidden and shown again.
#define NEW_BACKGROUND "*ly.no = 0\n*ldcg = park\n*draw = 1, 1\n次の頁。"
// A picture read from the archive after the case, and drawn.
#define PICTURE "*ly.no = 2\n*ly.load = yui\n*draw = 1, 1"
inline constexpr std::string_view kSmallThumbnail = "*savethumb.size = 48, 36\n";

inline const SaveCase kCases[] = {
    {"window.title", "*window.title = 第二章 港町"},
    // -- layers
    {"layer.no", SCENE "*ly.no = 3", "*ly.load = star0\n*draw = 1, 1"},
    {"layer.load", "*ly.no = 2\n*ly.load = star0, star1\n*draw = 1, 1"},
    {"layer.load.withmask layer.load.nomask",
     "*ly.no = 1\n*ly.load.withmask = mina\n*ly.no = 2\n*ly.pos = 100, 0\n*ly.load.nomask = yui\n"
     "*draw = 1, 1",
     "*ly.load = star0\n*draw = 1, 1"},
    {"layer.nil", SCENE "*ly.no = 1\n*ly.nil\n*draw = 1, 1", "*ly.load = star0\n*draw = 1, 1"},
    {"layer.clear",
     SCENE "*ly.no = 1\n*ly.pos = 40, 30\n*ly.opacity = 100\n*ly.clear\n*draw = 1, 1",
     "*ly.load = star0\n*draw = 1, 1"},
    {"layer.visible", SCENE "*ly.no = 1\n*ly.visible = off\n*draw = 1, 1"},
    {"layer.show layer.hide",
     SCENE "*ly.no = 1\n*ly.hide\n*ly.no = 2\n*ly.load = yui\n*ly.hide\n*ly.show\n*draw = 1, 1"},
    {"layer.transparent",
     "*ly.no = 1\n*ly.transparent = 0\n*ly.load = mina\n*draw = 1, 1",
     "*ly.load = yui\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.opacity = 128\n*draw = 1, 1"},
    {"layer.scale", SCENE "*ly.scale = 500\n*draw = 1, 1"},
    {"layer.pos", SCENE "*ly.pos = center, bottom\n*ly.pos = +10, -20\n*draw = 1, 1"},
    {"layer.fill", SCENE "*ly.no = 0\n*fill = #336699\n*draw = 1, 1"},
    {"layer.newbox", SCENE "*ly.no = 5\n*ly.opacity = 128\n*ly.newbox = 400, 100\n*draw = 1, 1"},
    {"layer.text layer.txt",
     SCENE "*ly.no = 5\n*ly.newbox = 400, 100\n*ly.pos = 120, 340\n*ly.color = white\n"
     "*ly.text = 第一章、&r=港町:みなとまち&\n*ly.no = 6\n*ly.newbox = 200, 60\n*ly.txt = 港\n"
     "*draw = 1, 1"},
    {"layers.clear layers.nil",
     SCENE "*ly.no = 2\n*ly.load = yui\n*ly.no = 3\n*ly.load = star0\n*ls.nil = 2, 2\n"
     "*ls.clear = 3, 3\n*draw = 1, 1"},
    {"layers.show layers.hide",
     SCENE "*ly.no = 2\n*ly.load = yui\n*ls.hide = 1, 2\n*ls.show = 2, 2\n*draw = 1, 1"},
    {"animation",
     "*ly.no = 3\n*ly.load = star0, star1, star2, star3\n*anim = 6000, 1, 100\n*draw = 1, 1", "",
     "", true},
    {"animation.pause animation.play animation.stop",
     "*ly.no = 3\n*ly.load = star0, star1\n*anim = 6000, 1, 100\n*anim.pause\n"
     "*ly.no = 4\n*ly.pos = 100, 0\n*ly.load = star2, star3\n*anim = 6000, 1, 100\n*anim.stop\n"
     "*ly.no = 5\n*ly.pos = 200, 0\n*ly.load = star1, star0\n*anim = 6000, 1, 100\n*anim.pause\n"
     "*anim.play\n*draw = 1, 1", "", "", true},
    {"scroll", "*ly.no = 4\n*ly.load = star0\n*scroll = 6000, 1, -1, 0, 640\n*draw = 1, 1", "", "",
     true},
    {"scroll.pause scroll.play scroll.stop",
     "*ly.no = 3\n*ly.load = star0\n*scroll = 6000, 1, 2, 0, 64\n*scroll.pause\n"
     "*ly.no = 4\n*ly.load = star1\n*scroll = 6000, 1, 0, 2, 64\n*scroll.stop\n"
     "*ly.no = 5\n*ly.load = star2\n*scroll = 6000, 1, 2, 2, 64\n*scroll.pause\n*scroll.play\n"
     "*draw = 1, 1", "", "", true},
    {"layercombine", SCENE "*layercombine"},
    {"lipsync voicesync",
     "*ly.no = 1\n*ly.load = star0, star1\n*lipsync = 1\n*ly.no = 2\n*ly.load = star2, star3\n"
     "*voicesync = 1\n*draw = 1, 1"},
    // -- the message windows
    {"mesbody.load mesbody.img", "*mesbody.img = mesbody"},
    {"mesbody.pos", "*mesbody.pos = 20, 300"},
    {"mesbody.icon.pos mesbody.face.pos",
     "*mesbody.face.pos = 10, 10\n顔&i=face/mina&のある頁。", "次&i=face/mina&の頁。"},
    {"mesbody.icon.transparent mesbody.face.transparent",
     "*mesbody.face.transparent = 1\n顔&i=face/mina&のある頁。", "次&i=face/mina&の頁。"},
    {"mesbody.icon.clear mesbody.face.clear mesbody.icon.nil mesbody.face.nil",
     "*mesbody.face.pos = 10, 10\n顔&i=face/mina&のある頁。\n*mesbody.face.nil\n"
     "*mesbody.icon.pos = 30, 10\n*mesbody.icon.clear\n*mesbody.face.transparent = 0\n"
     "*mesbody.icon.nil\n*mesbody.face.clear"},
    {"mesbody.new meshead.new cursor.new",
     "*ezmes = 20, 300, 600, 150\n*mesbody.new\n*meshead.new\n*cursor.new"},
    {"meshead.load meshead.img", "*meshead.img = meshead", "【ミナ】名前のある頁。"},
    {"meshead.pos", "*meshead.pos = 20, 250", "【ミナ】名前のある頁。"},
    {"mes.showeffect mes.hideeffect", "*mes.showeffect = 1, 20\n*mes.hideeffect = 1, 20",
     "*ly.no = 0\n*ldcg = park\n*draw = 1, 1\n次の頁。"},
    {"mes.autonamemode", "*mes.autonamemode = 1", "【ミナ】名前のある頁。"},
    {"mes.autoindent", "*mes.autoindent = 1", "【ミナ】名前のある頁。_\n二行目。"},
    {"mes.linecolor", "*mes.linecolor = ミナ, #FFCCCC", "【ミナ】名前のある頁。"},
    {"text.disabledcolor", "*text.disabledcolor = silver", BUTTONS("*b.text = 選べない\n*b.enabled = 0")},
    {"text.backlogcolor text.backlogshadow",
     "*text.backlogcolor = white\n*text.backlogshadow = black"},
    {"cursor", "*cursor = cursor"},
    {"cursor.loop", "*cursorloop = 2\n*cursor = cursor"},
    {"cursor.frame", "*cursor.frame = 10\n*cursor = cursor"},
    {"cursor.place", "*cursor.place = 1"},
    {"ezmes", "*ezmes = 20, 330, 600, 130"},
    {"ezmescolor", "*ezmescolor = navy, 30"},
    {"ezmesborder", "*ezmesborder = white, 2"},
    // -- text styles; the cursor drawn at the body's size is among them
    {"*.font-size",
     "*mesbody.font-size = 30\n*meshead.font-size = 18\n【ミナ】大きな文字。",
     BUTTONS("*b.font-size = 30\n*b.text = 次へ")},
    {"*.font-style *.style", "*mesbody.font-style = shadow\n*meshead.style = outline",
     "【ミナ】名前のある頁。"},
    {"*.color", "*mesbody.color = white\n*meshead.color = #FFFF80", "【ミナ】名前のある頁。"},
    {"*.shadow", "*mesbody.font-style = shadow\n*mesbody.shadow = red"},
    {"*.letter-spacing", "*mesbody.letter-spacing = 6"},
    {"*.line-height", "*mesbody.line-height = 40\n*meshead.line-height = 20",
     "【ミナ】名前のある頁。_\n二行目。"},
    {"*.text-align *.vertical-align",
     "*meshead.text-align = center\n*mesbody.vertical-align = bottom", "【ミナ】名前のある頁。"},
    {"*.direction", "*mesbody.direction = 1"},
    {"*.line-break", "*mesbody.line-break = strict"},
    {"*.padding", "*mesbody.padding = 14, 18"},
    {"*.padding-left *.padding-top *.padding-right *.padding-bottom",
     "*mesbody.padding-left = 20\n*mesbody.padding-top = 12\n*mesbody.padding-right = 30\n"
     "*mesbody.padding-bottom = 4"},
    // -- drawing and effects
    {"draw", "*ly.no = 0\n*ldcg = room\n*draw = 1, 60"},
    {"draw.staymes", "前の頁。\n*ly.no = 0\n*ldcg = park\n*draw.staymes = 1, 30"},
    {"draw.qt", "*ly.no = 0\n*ldcg = park\n*drawqt = 201, 30"},
    {"draw.offscreen.layers", SCENE "*draw.offscreen.layers"},
    {"shake", SCENE "*shake.size = 8\n*shake"},
    {"shake.direction", SCENE "*shake.direction = 1", "*shake"},
    {"shake.size", SCENE "*shake.size = 4", "*shake"},
    {"flash", SCENE "*flash.color = white\n*flash"},
    {"flash.color", SCENE "*flash.color = red", "*flash"},
    {"flash.size", SCENE "*flash.size = 2", "*flash"},
    {"ezbg", "*ezbg = room, 1, 20"},
    {"ezbgfill ezbf", "*ezbgfill = navy, 1, 20\n*ly.no = 1\n*ly.load = mina\n*ezbf = green, 1, 20"},
    {"ezcg", "*ly.no = 1\n*ly.pos = 60, 40\n*ezcg = 1, mina, 1, 20"},
    // -- sound and movies
    {"bgm.load se.load snd.load",
     "*bgm.load = bgm/theme\n*se.load = se/chime\n*snd.load = se/door"},
    {"bgm.play se.play snd.play",
     "*bgm.load = bgm/theme\n*bgm.play\n*se.looping = 1\n*se.load = se/chime\n*se.play\n"
     "*snd.looping = 1\n*snd.load = se/door\n*snd.play"},
    // A fading track is heard to the fade's end: the save follows it.
    {"bgm.stop se.stop snd.stop",
     "*ezbgm = bgm/theme\n*bgm.stop = 10\n*wait = 20\n*ezse = se/chime\n*se.stop\n*ezsnd = se/door\n"
     "*snd.stop"},
    {"bgm.clear se.clear snd.clear",
     "*ezbgm = bgm/theme\n*bgm.clear\n*se.load = se/chime\n*se.clear\n*snd.load = se/door\n"
     "*snd.clear"},
    {"bgm.volume se.volume snd.volume",
     "*bgm.load = bgm/theme\n*bgm.volume = 80\n*se.load = se/chime\n*se.volume = 30\n"
     "*snd.load = se/door\n*snd.volume = 55",
     "*bgm.play"},
    {"bgm.looping se.looping snd.looping",
     "*bgm.looping = 0\n*se.looping = 1\n*snd.looping = 1", "*ezse = se/chime"},
    {"bgm.stop.fade se.stop.fade snd.stop.fade bgm.play.fade se.play.fade snd.play.fade",
     "*bgm.play.fade = 200\n*bgm.stop.fade = 100\n*se.play.fade = 20\n*se.stop.fade = 30\n"
     "*snd.play.fade = 40\n*snd.stop.fade = 50",
     "*ezbgm = bgm/theme"},
    {"ezbgm ezse ezsnd", "*ezbgm = bgm/theme\n*ezse = se/chime\n*ezsnd = se/door"},
    {"ezbgmfade", "*ezbgm = bgm/theme\n*ezbgmfade = 100"},
    // The movie's last picture, which stays under the text after it, is no layer: the scene is
    // drawn again after it, as a save made there loads it.
    {"ezmov", SCENE "*ezmov = mov/opening.mpg\n*draw = 1, 1"},
    // -- choices: the settings before the save; an item's own commands live while its choice
    // shows, and a save made then resumes at the page before it, so that their cases build
    // the choice after the save, where the load plays it again
    {"select", "", "*select = 公園へ : *jmp = @sx, &r=海:うみ&へ : *jmp = @sx\n@sx"},
    {"ezsel", "", "*ezsel = はじめる : @sx, おわる : @sx\n@sx"},
    {"selectline selectline.set", "",
     "*selectline.set = お茶にする : *jmp = @sx\n*selectline = 帰る : *jmp = @sx\n*sell.draw\n@sx"},
    {"selectline.draw selectbutton.draw", "", CHOICES},
    {"selectbutton.set", "", BUTTONS("*b.pos = 220, 140")},
    {"ldselectbutton ezselectbutton ldselb", "",
     "*ldselb = 220, 140, button: *jmp = @sx\n*ldselectbutton = 220, 200, button: *jmp = @sx\n"
     "*ezselectbutton = 220, 260, button: *jmp = @sx\n*b.draw = 1, 1\n@sx"},
    {"selectline.highlight selectbutton.highlight",
     "*sell.highlight = yellow\n*selectbutton.highlight = red", CHOICES},
    {"selectline.opacity selectbutton.opacity",
     "*sell.opacity = 100, 80, 60, 40\n*selectbutton.opacity = 200, 150, 100, 50", CHOICES},
    {"selectline.key selectbutton.key", "", SELLINE("*sell.key = y") BUTTONS("*b.key = z")},
    {"selectline.enabled selectbutton.enabled", "",
     SELLINE("*sell.enabled = 0") BUTTONS("*b.enabled = 0")},
    {"selectline.pos selectbutton.pos", "",
     SELLINE("*sell.pos = 40, 300") BUTTONS("*b.pos = center, 200")},
    {"selectline.over.snd selectbutton.over.snd selectline.push.snd selectbutton.push.snd", "",
     SELLINE("*sell.over.snd = se/over\n*sell.push.snd = se/push")
     BUTTONS("*b.over.snd = se/over\n*b.push.snd = se/push")},
    {"selectline.icon selectbutton.icon", "",
     PREVIEW SELLINE("*sell.icon = &loadbuffer") BUTTONS("*b.icon = &loadbuffer"),
     kSmallThumbnail},
    {"selectline.icon.pos selectbutton.icon.pos", "",
     PREVIEW SELLINE("*sell.icon = &loadbuffer\n*sell.icon.pos = 4, 0")
     BUTTONS("*b.icon = &loadbuffer\n*b.icon.pos = 8, 2"), kSmallThumbnail},
    {"selectline.ldcg selectbutton.ldcg", "",
     PREVIEW SELLINE("*sell.ldcg = &loadbuffer.img, 4, 0") BUTTONS("*b.ldcg = &loadbuffer.img, 8, 2"),
     kSmallThumbnail},
    {"selectline.text selectline.txt selectbutton.text selectbutton.txt", "",
     SELLINE("*sell.text = 続けて") BUTTONS("*b.text = 続きから")},
    // -- flow and the machine
    {"jmp", "*jmp = @jx\n飛ばされる頁。\n@jx"},
    // Set and taken back: a click at the page would jump past the table's save.
    {"jmp.click", "*clickjmp = @cx\n*clickjmp", "@cx"},
    {"rnd", "*rnd = 5\n%dice = &rnd + 1"},
    // -- saves and menus
    {"save savetext", "*save = 第一章 港町"},
    {"save.auto", "*save.auto = 1"},
    {"save.length", "*save.auto = 1\n*save.length = 3"},
    {"save.withmes savethumb.withmes", "*save.withmes = 1\n*savethumb.withmes = 0"},
    {"loadbuffer.date.format", "*loadbuffer.date.format = Y年m月d日 H時i分"},
    {"loadbuffer.date.jpnumber", "*loadbuffer.date.jpnumber = 1"},
    {"ezloadok ezloadng", "*ezloadok\n*ezloadng\n*ezloadok"},
    {"menu.load.enabled menu.saveas.enabled menu.title.enabled menu.backlog.enabled "
     "menu.loadenable menu.saveasenable menu.titleenable menu.backlogenable",
     "*menu.saveas.enabled = 0\n*menu.title.enabled = 1\n*menu.load.enabled = 1\n"
     "*menu.backlog.enabled = 0\n*menu.loadenable = 0\n*menu.saveasenable = 1\n"
     "*menu.titleenable = 0\n*menu.backlogenable = 1"},
    // A save holds whether each menu button shows, not the buttons, their places or when they
    // show: they are made in setting.txt, as a game's menu is.
    {"menu.button.set", "*ezloadok\n*menu.allbutton.visible = 1", "", kMenuButton},
    {"menu.button.pos", "*menu.allbutton.visible = 1", "",
     "*menu.button.set = btnsave : saveas\n*menu.button.pos = 500, 420\n"},
    {"menu.button.autovisible", "*menu.allbutton.visible = 1", "",
     "*menu.button.set = btnsave : saveas\n*menu.button.autovisible = 1\n"},
    {"menu.allbutton.visible", "*menu.allbutton.visible = 1\n*menu.allbutton.visible = 0",
     "*menu.allbutton.visible = 1\n次の頁。", kMenuButton},
    // -- the player's name
    {"player.defaultlastname player.defaultfirstname",
     "*player.defaultlastname = 山田\n*player.defaultfirstname = 太郎\n*player.namereplace = 1",
     "山田太郎の頁。"},
    {"player.lastname player.firstname",
     "*player.defaultlastname = 山田\n*player.defaultfirstname = 太郎\n"
     "*player.lastname = 佐藤\n*player.firstname = 花子\n*player.namereplace = 1",
     "山田太郎の頁。"},
    {"player.namereplace",
     "*player.defaultfirstname = 太郎\n*player.firstname = 花子\n*player.namereplace = 1",
     "太郎の頁。"},
    {"dialog", "*dialog = 名前を入れてください, 8, 太郎\n$name = &dialog"},
    // -- the game's declarations, written in the scenario after a page as in setting.txt
    {"window.size", "*window.size = 800, 600"},
    {"game.title", "*game.title = 別の題名", PICTURE},
    {"game.author", "*game.author = 別の作者", PICTURE},
    {"game.id", "*game.id = other-id", PICTURE},
    {"game.version", "*game.version = 2.0.0.0"},
    {"game.copyright", "*game.copyright = Copyright 2027 別の作者"},
    {"game.aboutimg", "*game.aboutimg = yui"},
    {"game.url", "*game.url = https://example.com/other/"},
    // What the buffer holds is read after the save, in play and after the load.
    {"loadbuffer", "*loadbuffer = save1", "%status = &loadbuffer.status\n$date = &loadbuffer.date"},
};

// Values of the commands at their edges and past them: -1, 0, the largest a save holds, and
// past it (65535, 65536 and 65537 where a save keeps 16 bits). Play and a load agree, and no
// value makes an effect outlast the table's stops. The message window's effects are tried
// below their bound alone: at it, each showing of the window takes a minute of the game's
// clock, which the table's plays cannot afford.
inline const SaveCase kEdgeCases[] = {
    {"window.size", "*window.size = 320, 240"},
    {"window.size", "*window.size = 640, 480"},
    {"shake.size", SCENE "*shake.size = -1", "*shake"},
    {"shake.size", SCENE "*shake.size = -3", "*shake"},
    {"shake.size", SCENE "*shake.size = 0", "*shake"},
    {"shake.size", SCENE "*shake.size = 65535", "*shake"},
    {"shake.size", SCENE "*shake.size = 65536", "*shake"},
    {"shake.size", SCENE "*shake.size = 65546", "*shake"},
    {"flash.size", SCENE "*flash.size = -1", "*flash"},
    {"flash.size", SCENE "*flash.size = 0", "*flash"},
    {"flash.size", SCENE "*flash.size = 65536", "*flash"},
    {"flash.size", SCENE "*flash.size = 65537", "*flash"},
    {"mes.showeffect", "*mes.showeffect = 1, -1", NEW_BACKGROUND},
    {"mes.showeffect", "*mes.showeffect = 1, 0", NEW_BACKGROUND},
    {"mes.hideeffect", "*mes.hideeffect = 1, -1", NEW_BACKGROUND},
    {"mes.autonamemode", "*mes.autonamemode = -1", "【ミナ】名前のある頁。"},
    {"mes.autonamemode", "*mes.autonamemode = 0", "【ミナ】名前のある頁。"},
    {"mes.autonamemode", "*mes.autonamemode = 65535", "【ミナ】名前のある頁。"},
    {"mes.autonamemode", "*mes.autonamemode = 65536", "【ミナ】名前のある頁。"},
    {"mes.autonamemode", "*mes.autonamemode = 65537", "【ミナ】名前のある頁。"},
    {"layer.opacity", SCENE "*ly.opacity = -1\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.opacity = 0\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.opacity = 255\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.opacity = 256\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.opacity = 65537\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.no = 0\n*ly.opacity = 128\n*draw = 1, 1"},
    {"layer.opacity", SCENE "*ly.no = 0\n*ly.opacity = 255\n*draw = 1, 1"},
    {"layer.pos", SCENE "*ly.no = 0\n*ly.pos = 20, 10\n*draw = 0, 0"},
    {"layer.scale", SCENE "*ly.scale = 0\n*draw = 1, 1"},
    {"layer.scale", SCENE "*ly.scale = 2001\n*draw = 1, 1"},
    {"layer.scale", SCENE "*ly.scale = 65537\n*draw = 1, 1"},
    {"layer.pos", SCENE "*ly.pos = 32767, -32768\n*draw = 1, 1"},
    {"layer.pos", SCENE "*ly.pos = 65536, -65537\n*draw = 1, 1"},
    {"cursor.frame", "*cursor.frame = 0\n*cursor = cursor"},
    {"cursor.frame", "*cursor.frame = -1\n*cursor = cursor"},
    {"cursor.frame", "*cursor.frame = 65537\n*cursor = cursor"},
    {"ezmescolor", "*ezmescolor = navy, -1"},
    {"ezmescolor", "*ezmescolor = navy, 256"},
    {"ezmescolor", "*ezmescolor = navy, 65537"},
    {"mesbody.pos", "*mesbody.pos = -1, 65537"},
    {"bgm.volume", "*bgm.load = bgm/theme\n*bgm.volume = -1", "*bgm.play"},
    {"bgm.volume", "*bgm.load = bgm/theme\n*bgm.volume = 101", "*bgm.play"},
    {"bgm.volume", "*bgm.load = bgm/theme\n*bgm.volume = 65537", "*bgm.play"},
    {"selectline.opacity", "*sell.opacity = -1, 256, 65536, 65537", CHOICES},
    {"cursor.place", "*cursor.place = -1\n*cursor = cursor"},
    {"cursor.place", "*cursor.place = 65537\n*cursor = cursor"},
    {"ezmesborder", "*ezmesborder = white, -1"},
    {"ezmesborder", "*ezmesborder = white, 65537"},
    {"mesbody.icon.transparent", "*mesbody.face.transparent = 65537\n顔&i=face/mina&のある頁。",
     "次&i=face/mina&の頁。"},
    {"layer.newbox", SCENE "*ly.no = 5\n*ly.newbox = 65535, 1\n*draw = 1, 1"},
    {"layer.newbox", SCENE "*ly.no = 5\n*ly.newbox = 65536, 1\n*draw = 1, 1"},
    {"animation", "*ly.no = 3\n*ly.load = star0, star1, star2, star3\n*anim = 65536, 1, 100\n"
     "*draw = 1, 1", "", "", true},
    {"scroll",
     "*ly.no = 4\n*ly.load = star0\n*scroll = 65537, 1, 32768, -32769, 65536\n*draw = 1, 1", "",
     "", true},
    {"save.length", "*save.auto = 1\n*save.length = -1"},
    {"save.length", "*save.auto = 1\n*save.length = 65537"},
    // A fade-in that runs at the page goes on after the game's own screens are left.
    {"bgm.play.fade", "*bgm.play.fade = 600\n*ezbgm = bgm/theme"},
    {"se.play.fade", "*se.looping = 1\n*se.play.fade = 300\n*ezse = se/chime"},
};

inline const NoCase kNoCases[] = {
    {"format.scenario format.image format.bgm format.snd format.v",
     "the default extensions, declared in setting.txt alone, as their entry says: refused in "
     "any other file", ReasonCheck::kRefusedOutsideSetting,
     "*format.scenario = txt\n*format.image = png\n*format.bgm = ogg\n*format.snd = wav\n"
     "*format.v = ogg"},
    // Under an anchor the play never reaches, too.
    {"define.startscenario",
     "the first scenario, declared in setting.txt alone, as its entry says: refused in any "
     "other file", ReasonCheck::kRefusedOutsideSetting,
     "*define.startscenario = story@park\n*jmp = @past\n@never\n*define.startscenario = start\n"
     "@past"},
    {"menu.titlescenario menu.loadscenario menu.saveasscenario menu.savescenario "
     "menu.prefsscenario menu.helpfile menu.helpfileastext",
     "the game's settings of the scenarios and help files its menu opens, set by setting.txt at "
     "every start and held by no save, as their entries say: set in a scenario, a load after "
     "the game starts again has setting.txt's", ReasonCheck::kSettingsAfterLoad,
     "*menu.titlescenario = story\n*menu.loadscenario = story@top\n"
     "*menu.saveasscenario = story@meet\n*menu.savescenario = story@park\n"
     "*menu.prefsscenario = story\n*menu.helpfile = help\n*menu.helpfileastext = helptext",
     "*menu.prefsscenario = title\n*menu.helpfile = manual\n*menu.helpfileastext = readme\n"},
    {"save.size savethumb.size",
     "the thumbnail's size is the running game's and no save holds it, as its entry says: it "
     "shapes the next save's thumbnail, not the play", ReasonCheck::kThumbnailAlone,
     "*save.size = 48, 36\n*savethumb.size = 32, 24"},
    {"savelocal loadlocal", "the table's own save and load", ReasonCheck::kTablesOwnSave},
    // A fade-in and a fade-out run at the page where the screens open: each goes on.
    {"dialogfileend", "leaves the game's own load or save screen for the play it holds",
     ReasonCheck::kScreensLeftAsFound,
     SCENE "*bgm.play.fade = 600\n*ezbgm = bgm/theme\n*se.looping = 1\n*ezse = se/chime\n"
     "*se.stop = 600"},
    // The dialogs answered by cancel, the modes switched on and off again; the title screen
    // and the back log, which the player leaves, are not opened.
    {"menu.load menu.saveas menu.prefs menu.title menu.auto menu.backlog menu.skipread "
     "menu.skipselect menu.fullscreen",
     "opens the player's dialog, screen or mode at once: what it leaves is the player's, "
     "not the scenario's", ReasonCheck::kAsWithout,
     "*ezloadok\n*menu.load\n*menu.saveas\n*menu.prefs\n*menu.auto\n*menu.auto\n"
     "*menu.skipread\n*menu.skipread\n*menu.skipselect\n*menu.skipselect\n*menu.fullscreen\n"
     "*menu.fullscreen"},
    {"wait wait.click wait.bgm wait.se wait.snd wait.scroll wait.animation wait.anim wait.timer",
     "waits for time, a click, a track or a layer and leaves nothing behind",
     ReasonCheck::kAsWithout,
     "*wait = 10\n*wait.click\n*wait.bgm\n*wait.se\n*wait.snd\n*wait.scroll = 1\n"
     "*wait.animation = 1\n*wait.anim = 1\n*wait.timer = 5"},
    {"timerreset",
     "marks the scenario's timer on this play's clock, which no save holds: a loaded game's "
     "&timer and *wait.timer count from the mark of the game that loads",
     ReasonCheck::kAsWithout, "*timerreset"},
    {"end", "ends the game: nothing follows to save", ReasonCheck::kNothingFollows, "*end"},
    {"rem", "a comment", ReasonCheck::kAsWithout, "*rem"},
    {"&timer &rnd &loadbuffer.status &loadbuffer.iscurrent &loadbuffer.txt &loadbuffer.text "
     "&loadbuffer.date &loadbuffer.shortdate &loadbuffer.shorttime &bgm.position &se.position "
     "&snd.position &bgm.idv1title &mov.pan &mov.tilt &menu.allbutton.visible *system.year "
     "*system.month *system.day *system.hour *system.minute *system.second *system.os "
     "*vlkr.majorvers *vlkr.minorvers *vlkr.vers *vlkr.develop &dialog *playerlastname "
     "*player.lastname *playerfirstname *player.firstname &l &c &r &lc &rc",
     "a value read, not a command: reading changes nothing", ReasonCheck::kAsWithout,
     "%v = &timer\n%v = &rnd\n%v = &loadbuffer.status\n%v = &loadbuffer.iscurrent\n"
     "$t = &loadbuffer.txt\n$t = &loadbuffer.text\n$t = &loadbuffer.date\n"
     "$t = &loadbuffer.shortdate\n$t = &loadbuffer.shorttime\n%v = &bgm.position\n"
     "%v = &se.position\n%v = &snd.position\n$t = &bgm.idv1title\n%v = &mov.pan\n"
     "%v = &mov.tilt\n%v = &menu.allbutton.visible\n%v = *system.year\n%v = *system.month\n"
     "%v = *system.day\n%v = *system.hour\n%v = *system.minute\n%v = *system.second\n"
     "%v = *system.os\n%v = *vlkr.majorvers\n%v = *vlkr.minorvers\n$t = *vlkr.vers\n"
     "%v = *vlkr.develop\n$t = &dialog\n$t = *playerlastname\n$t = *player.lastname\n"
     "$t = *playerfirstname\n$t = *player.firstname\n*ly.no = 7\n*ly.pos = &l, &c\n"
     "*ly.pos = &r, &lc\n*ly.pos = &rc, &r\n*ly.pos = 0, 0",
     "", "*ly.no = 7\n*ly.pos = 0, 0"},
};
#undef SCENE
#undef BUTTONS
#undef SELLINE
#undef CHOICES
#undef PREVIEW
#undef PICTURE
#undef NEW_BACKGROUND
// clang-format on

}  // namespace savetable
