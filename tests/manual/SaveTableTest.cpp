// Every command of the reference against a save made right after it: a small packaged game
// runs the command, shows a page and saves (*savelocal); the same game started anew loads
// that save as the player's load does, and from the page on each stop of the play (the page,
// then every display of the lines after the save, which show what the command left that the
// page does not) has the same composed screen to the pixel, the same variables, window title
// and tracks, and makes the same save. The table names every command of the reference, read
// from man/src/commands.txt: a command without a case is named with the reason it needs none.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExampleGame.h"
#include "ExampleLibrary.h"
#include "ManualSource.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrFiles.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/SuperTimer.h"
#include "player/WinMain.h"
#include "support/DifferingPixels.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {
namespace savetabletest {

namespace fs = std::filesystem;
using manualplay::ExampleGame;

const fs::path kReference = fs::path(VELKOR_TESTS_DIR) / ".." / "man" / "src" / "commands.txt";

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
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.keys; }

// A command of the reference without a case, and why it needs none.
struct NoCase {
  std::string_view keys;
  std::string_view reason;
};

// The anchor before the page whose click wait the save follows, and the save's name.
constexpr std::string_view kPageAnchor = "tablesave";
constexpr std::string_view kSlot = "table";
// Displays between the start and the page, and after it: past the longest case's.
constexpr int kMostStops = 16;
// Steps of the game's clock before a display stands still (a click wait or a choice).
constexpr int kMostFrames = 4000;
// Ticks played at a click wait or a choice before it is looked at.
constexpr int kTicksAtStill = 3;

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
constexpr std::string_view kMenuButton = "*menu.button.set = btnsave : saveas\n";
// The thumbnail's size, which the game keeps and a save does not.
constexpr std::string_view kSmallThumbnail = "*savethumb.size = 48, 36\n";

const SaveCase kCases[] = {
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
};

const NoCase kNoCases[] = {
    {"window.size game.title game.author game.id game.version game.copyright game.aboutimg "
     "game.url define.startscenario format.scenario format.image format.bgm format.snd format.v",
     "the game's declarations in setting.txt (its window, identity, version, start and default "
     "extensions), read at every start of the game alike; a save names the game by its header"},
    {"menu.titlescenario menu.loadscenario menu.saveasscenario menu.savescenario "
     "menu.prefsscenario menu.helpfile menu.helpfileastext",
     "the game's settings of the scenarios and help files its menu opens, set by setting.txt at "
     "every start and held by no save, as their entries say: set in a scenario, a load after "
     "the game starts again has setting.txt's (the stops compare them)"},
    {"save.size savethumb.size",
     "the thumbnail's size is the running game's and no save holds it, as its entry says: it "
     "shapes the next save's thumbnail, not the play"},
    {"savelocal loadlocal", "the table's own save and load"},
    {"loadbuffer", "fills the load preview of the game's own load screen, no part of the play"},
    {"dialogfileend", "leaves the game's own load or save screen for the play it holds"},
    {"menu.load menu.saveas menu.prefs menu.title menu.auto menu.backlog menu.skipread "
     "menu.skipselect menu.fullscreen",
     "opens the player's dialog, screen or mode at once: what it leaves is the player's, "
     "not the scenario's"},
    {"wait wait.click wait.bgm wait.se wait.snd wait.scroll wait.animation wait.anim wait.timer",
     "waits for time, a click, a track or a layer and leaves nothing behind"},
    {"timerreset",
     "marks the scenario's timer on this play's clock, which no save holds: a loaded game's "
     "&timer and *wait.timer count from the mark of the game that loads"},
    {"end", "ends the game: nothing follows to save"},
    {"rem", "a comment"},
    {"&timer &rnd &loadbuffer.status &loadbuffer.iscurrent &loadbuffer.txt &loadbuffer.text "
     "&loadbuffer.date &loadbuffer.shortdate &loadbuffer.shorttime &bgm.position &se.position "
     "&snd.position &bgm.idv1title &mov.pan &mov.tilt &menu.allbutton.visible *system.year "
     "*system.month *system.day *system.hour *system.minute *system.second *system.os "
     "*vlkr.majorvers *vlkr.minorvers *vlkr.vers *vlkr.develop &dialog *playerlastname "
     "*player.lastname *playerfirstname *player.firstname &l &c &r &lc &rc",
     "a value read, not a command: reading changes nothing"},
};
#undef SCENE
#undef BUTTONS
#undef SELLINE
#undef CHOICES
#undef PREVIEW
// clang-format on

// What a stop of the play shows and holds.
struct Stop {
  std::string where;  // the anchor last passed and the window's status
  platform::Picture screen;
  std::string variables;
  std::string title;
  std::string tracks;
  std::string files;  // the scenarios and help files the menu commands open
  std::string save;  // the save body made at the stop, its date cleared
};

std::string Variables(const Var& v) {
  std::ostringstream out;
  for (size_t k = 0; k < v.vInt.size() && k < v.IntKeys().size(); ++k) {
    out << "%" << v.IntKeys()[k] << "=" << v.vInt[k] << " ";
  }
  for (size_t k = 0; k < v.vStr.size() && k < v.StrKeys().size(); ++k) {
    out << "$" << v.StrKeys()[k] << "=" << v.vStr[k] << " ";
  }
  return out.str();
}

// Each track's sound, settings and whether it sounds.
std::string Tracks(AudioMgr& audio) {
  std::ostringstream out;
  for (int32_t t = 0; t < int32_t(audio.Tr.size()); ++t) {
    const AudioTrack& track = audio.Tr[size_t(t)];
    out << t << ": " << track.Snd->path << " mute " << track.cMute << " fader " << track.cFader
        << " out " << track.cFOut << " in " << track.cFIn << " loop " << track.cLoop << " play "
        << track.fPlay << " gain " << track.fGain << (audio.Playing(t) ? " sounding" : "")
        << "; ";
  }
  return out.str();
}

// The blocks of a save body in order: the date with the thumbnail, the six sections by their
// owners, the current file.
constexpr std::string_view kBlockNames[] = {"the date and thumbnail", "the machine section",
                                            "the window section",     "the audio section",
                                            "the layers section",     "the messages section",
                                            "the variables section",  "the current file"};
constexpr size_t kLayersBlock = 1 + SaveSection::kLayers;

std::vector<std::string_view> Blocks(std::string_view body) {
  const MemoryBlock m = MemoryBlock::FromBytes(body);
  size_t at = m.UInt16Value(0);
  at = std::min(body.size(), at + m.UInt32Value(at));
  std::vector<std::string_view> blocks{body.substr(0, at)};
  for (size_t k = 0; k < SaveSection::kCount; ++k) {
    const size_t length = std::min(body.size() - at, size_t(m.UInt16Value(at)));
    blocks.push_back(body.substr(at, length));
    at += length;
  }
  blocks.push_back(body.substr(at));
  return blocks;
}

// Where two save bodies differ, the layers section aside when `moving`: "" when nowhere, else
// the first block apart and the offset in it.
std::string FirstDifference(const std::string& a, const std::string& b, bool moving) {
  const std::vector<std::string_view> as = Blocks(a);
  const std::vector<std::string_view> bs = Blocks(b);
  for (size_t k = 0; k < as.size(); ++k) {
    if ((moving && k == kLayersBlock) || as[k] == bs[k]) continue;
    const auto [at, other] = std::mismatch(as[k].begin(), as[k].end(), bs[k].begin(), bs[k].end());
    return std::string(kBlockNames[k]) + " apart at " + std::to_string(at - as[k].begin()) +
           " (sizes " + std::to_string(as[k].size()) + " and " + std::to_string(bs[k].size()) + ")";
  }
  return "";
}

// The box around the pixels where two pictures of one size differ, as "x, y, w x h".
std::string DifferingBox(const platform::Picture& a, const platform::Picture& b) {
  int left = a.Width(), top = a.Height(), right = -1, bottom = -1;
  for (int y = 0; y < a.Height() && y < b.Height(); ++y) {
    for (int x = 0; x < a.Width() && x < b.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return "nowhere";
  return std::to_string(left) + ", " + std::to_string(top) + ", " +
         std::to_string(right - left + 1) + " x " + std::to_string(bottom - top + 1);
}

class SaveTableTest : public testing::TestWithParam<SaveCase> {
 protected:
  void TearDown() override { game.End(); }

  // Plays the game's clock, a tick at a time as the window's timer runs, until the display
  // stands still (a click wait or a choice, then a few ticks more, so that the click wait's
  // cursor is drawn) or nothing runs.
  void Settle() {
    WinMain& window = game.Game().Window();
    for (int frame = 0; frame < kMostFrames && !App::Qing; ++frame) {
      if (IsStill()) break;
      if (window.Status == PresentStatus::Idle && !window.TIME.mRunning) return;
      Tick();
    }
    for (int frame = 0; frame < kTicksAtStill && IsStill(); ++frame) Tick();
  }
  void Tick() { game.Game().Tick(); }
  bool AtAnchor(std::string_view anchor) {
    return game.Game().Machine().SNA.CurPtr.Anc.ends_with("@" + std::string(anchor));
  }
  // The player's click at a click wait, or the first enabled item of a choice picked by the
  // keys and clicked; then the next display, played until it stands still.
  void Next() {
    WinMain& window = game.Game().Window();
    if (window.Status == PresentStatus::Choice) window.UICursorToSel(1);
    if (IsStill()) {
      window.UIClick();
    } else {
      game.Game().Resume(1, 0);
    }
    Settle();
  }
  // Displays until the page before the save; false when it never comes.
  bool PlayToPage() {
    Settle();
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      if (AtAnchor(kPageAnchor) && IsStill()) return true;
      Next();
    }
    return false;
  }
  bool IsStill() {
    const int32_t status = game.Game().Window().Status;
    return PresentStatus::IsClickWait(status) || status == PresentStatus::Choice;
  }
  Stop Capture() {
    fuzz::FuzzGame& g = game.Game();
    Stop stop;
    stop.where = g.Machine().SNA.CurPtr.Anc + " status " + std::to_string(g.Window().Status);
    stop.screen = Globals::MGW.Copy(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
    stop.variables = Variables(g.Machine().cV);
    stop.title = g.Window().Title;
    stop.tracks = Tracks(g.Audio());
    const PrFiles& files = *g.Memory().FILE;
    stop.files = files.Help + "|" + files.HelpAs + "|" + files.Open + "|" + files.Prefs + "|" +
                 files.SaveAs + "|" + files.Title;
    SaveLocal& save = *g.Memory().SAVE;
    const std::string kept = save.BufSave;
    if (save.SaveMemToBuf().empty()) {
      stop.save = save.BufSave;
      std::fill(stop.save.begin() + 2, stop.save.begin() + SaveLocal::kDateBlock, '\0');
    }
    save.BufSave = kept;
    return stop;
  }
  // The stops from the page to the click wait after the case's last line.
  std::vector<Stop> StopsFromPage() {
    std::vector<Stop> stops;
    stops.push_back(Capture());
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      Next();
      stops.push_back(Capture());
      if (AtAnchor(manualplay::kEndAnchor)) break;
    }
    return stops;
  }
  // The save loaded as the load command and the menu's load do, played to the page.
  std::string Load() {
    fuzz::FuzzGame& g = game.Game();
    Settle();
    if (!g.Memory().MENU->mLoadEntry(g.Memory().SaveFold->Item(std::string(kSlot)))) {
      return "the save is refused";
    }
    Settle();
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      if (AtAnchor(kPageAnchor) && IsStill()) return "";
      Next();
    }
    return "the load does not come to the page";
  }

  ExampleGame game;
};

std::string Scenario(const SaveCase& c) {
  return "はじまり。\n" + std::string(c.lines) + "\n@" + std::string(kPageAnchor) +
         "\nセーブする頁。\n*savelocal = " + std::string(kSlot) + "\n" + std::string(c.after) + "\n";
}

TEST_P(SaveTableTest, ASaveRightAfterTheCommandLoadsToTheScreenAndStateAsPlayed) {
  const SaveCase& c = GetParam();
  ManualExample example;
  example.where = std::string(c.keys);
  example.text = Scenario(c);
  ASSERT_EQ(game.Start(example, c.setting), "") << example.text;
  ASSERT_TRUE(PlayToPage()) << "the page is not reached\n" << example.text;
  const std::vector<Stop> played = StopsFromPage();
  EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "in play";
  ASSERT_NE(played.back().where.find("@" + std::string(manualplay::kEndAnchor)), std::string::npos)
      << "the lines after the save are not played to their end: " << played.back().where;

  ASSERT_EQ(game.Restart(), "");
  ASSERT_EQ(Load(), "") << example.text;
  const std::vector<Stop> loaded = StopsFromPage();
  EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "after the load";

  ASSERT_EQ(loaded.size(), played.size());
  for (size_t k = 0; k < played.size(); ++k) {
    SCOPED_TRACE("stop " + std::to_string(k) + " at " + played[k].where);
    EXPECT_EQ(loaded[k].where, played[k].where);
    EXPECT_EQ(testsupport::DifferingPixels(loaded[k].screen, played[k].screen), 0)
        << "pixels apart on the screen, within "
        << DifferingBox(loaded[k].screen, played[k].screen);
    EXPECT_EQ(loaded[k].variables, played[k].variables);
    EXPECT_EQ(loaded[k].title, played[k].title);
    EXPECT_EQ(loaded[k].tracks, played[k].tracks);
    EXPECT_EQ(loaded[k].files, played[k].files);
    EXPECT_FALSE(played[k].save.empty());
    EXPECT_EQ(FirstDifference(loaded[k].save, played[k].save, c.moving), "")
        << "the saves made at the stop differ";
  }
}

std::string CaseName(const testing::TestParamInfo<SaveCase>& info) {
  std::string name;
  for (const char ch : info.param.keys) {
    if (ch == ' ') break;
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Reference, SaveTableTest, testing::ValuesIn(kCases), CaseName);

// Every key of the reference is named once, by a case or with its reason, and the table
// names nothing the reference does not: a command added without a row fails here.
TEST(SaveTableCoverage, TheTableNamesEveryCommandOfTheReferenceOnce) {
  ManualSource reference;
  ASSERT_EQ(reference.Read(kReference.string()), "");
  std::set<std::string> commands;
  for (const ManualEntry& entry : reference.Entries) {
    commands.insert(entry.keys.begin(), entry.keys.end());
  }
  ASSERT_GT(commands.size(), 100u);
  std::map<std::string, int> named;
  const auto name = [&named](std::string_view keys) {
    std::istringstream words{std::string(keys)};
    for (std::string key; words >> key;) ++named[key];
  };
  for (const SaveCase& c : kCases) name(c.keys);
  for (const NoCase& n : kNoCases) {
    name(n.keys);
    EXPECT_FALSE(n.reason.empty()) << n.keys;
  }
  for (const std::string& command : commands) {
    EXPECT_EQ(named[command], 1) << command << " is named " << named[command] << " times";
  }
  for (const auto& [key, count] : named) {
    EXPECT_TRUE(commands.count(key)) << key << " is not a command of the reference";
  }
}

}  // namespace savetabletest
}  // namespace
