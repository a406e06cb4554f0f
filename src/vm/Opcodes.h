#pragma once

#include <cstdint>

// The opcodes of the bytecode, shared by the code generator that writes the records and the
// machine that runs them. An opcode is group * 256 + sub; a record stores it little-endian,
// sub byte first. Only the opcodes named here are written by name; keep one name per value.
namespace Opcodes {

// Group 0x10: machine control and registers.
inline constexpr uint16_t kEndOfSetting = 0x1000;   // end of setting.txt: start the game
inline constexpr uint16_t kQuit = 0x1001;           // quit the application
inline constexpr uint16_t kNop = 0x1002;            // does nothing; keeps a unit from being empty
inline constexpr uint16_t kStartScenario = 0x1003;  // anchor operand: the first scenario
inline constexpr uint16_t kLoadA = 0x1010;          // raw integer into register A
inline constexpr uint16_t kLoadB = 0x1011;          // raw integer into register B
inline constexpr uint16_t kEvalA = 0x1018;          // integer expression into register A
inline constexpr uint16_t kEvalB = 0x1019;          // integer expression into register B
inline constexpr uint16_t kEvalS = 0x1028;          // text expression into register S
// Records that do nothing, kept so that older compiled scenarios still run.
inline constexpr uint16_t kNopF0 = 0x10F0;
inline constexpr uint16_t kNopF1 = 0x10F1;
inline constexpr uint16_t kNopF2 = 0x10F2;
inline constexpr uint16_t kNopF4 = 0x10F4;
inline constexpr uint16_t kNopF5 = 0x10F5;
inline constexpr uint16_t kHalt = 0x1F00;

// Group 0x2F: the player window.
inline constexpr uint16_t kTitle = 0x2F00;       // text expression: the window title
inline constexpr uint16_t kWindowSize = 0x2F10;  // width from A, height from B

// Group 0x30: jumps and anchors.
inline constexpr uint16_t kJump = 0x3000;    // anchor operand
inline constexpr uint16_t kAnchor = 0x300F;  // text operand: the anchor key passed

// Groups 0x38 and 0x39: selection lines and buttons.
inline constexpr uint16_t kChooseButton = 0x3800;  // effect from A, time from B
inline constexpr uint16_t kChooseLine = 0x3880;
inline constexpr uint16_t kChoiceCase = 0x38FF;    // raw integer: the item id of this action
inline constexpr uint16_t kButtonLeft = 0x3918;    // position operand, mode from A
inline constexpr uint16_t kButtonTop = 0x3919;     // position operand, mode from A
inline constexpr uint16_t kChoiceCaption = 0x3980; // message text

// Groups 0x40 and 0x41: variables and conditions. A applies to variable B.
inline constexpr uint16_t kSetInt = 0x4000;
inline constexpr uint16_t kSetStr = 0x4010;
inline constexpr uint16_t kSetGlobalInt = 0x4080;
inline constexpr uint16_t kSetGlobalStr = 0x4090;
inline constexpr uint16_t kIfInt = 0x4100;  // a false condition skips to the next kEndIf
inline constexpr uint16_t kEndIf = 0x4101;  // also closes the actions of a choice
inline constexpr uint16_t kIfStr = 0x4110;

inline constexpr uint16_t kRandomRange = 0x4800;
inline constexpr uint16_t kTimerReset = 0x4900;

// Group 0x80: the current layer.
inline constexpr uint16_t kLayerLeft = 0x8018;  // position operand, mode from A
inline constexpr uint16_t kLayerTop = 0x8019;   // position operand, mode from A

// Group 0x90: drawing.
inline constexpr uint16_t kHideMessageWindows = 0x9001;
inline constexpr uint16_t kMenuLoadEnabled = 0x1100;     // boolean expression
inline constexpr uint16_t kMenuLoad = 0x1101;            // run the load function
inline constexpr uint16_t kMenuLoadScenario = 0x1102;    // anchor: the load screen
inline constexpr uint16_t kMenuSaveEnabled = 0x1110;     // boolean expression
inline constexpr uint16_t kMenuSaveAs = 0x1111;          // run the save-as function
inline constexpr uint16_t kMenuSaveScenario = 0x1112;    // anchor: the save screen
inline constexpr uint16_t kMenuPrefs = 0x1131;           // run the preferences
inline constexpr uint16_t kMenuPrefsScenario = 0x1132;   // anchor: the preferences screen
inline constexpr uint16_t kMenuTitleEnabled = 0x1140;    // boolean expression
inline constexpr uint16_t kMenuTitle = 0x1141;           // back to the title screen
inline constexpr uint16_t kMenuTitleScenario = 0x1142;   // anchor: the title screen
inline constexpr uint16_t kMenuAuto = 0x1151;            // switch auto mode
inline constexpr uint16_t kMenuBacklogEnabled = 0x1160;  // boolean expression
inline constexpr uint16_t kMenuBacklog = 0x1161;         // enter or leave the back log
inline constexpr uint16_t kMenuSkipRead = 0x1171;        // switch skipping read text
inline constexpr uint16_t kMenuSkipSelect = 0x1181;      // switch skipping to the next choice
inline constexpr uint16_t kMenuFullScreen = 0x1191;      // switch full screen
inline constexpr uint16_t kMenuButton = 0x11E0;          // resource item: a new menu button
inline constexpr uint16_t kMenuButtonCommand = 0x11E1;   // integer expression: player command
inline constexpr uint16_t kMenuButtonAutoVisible = 0x11E2;  // boolean expression
inline constexpr uint16_t kMenuButtonLeft = 0x11EA;      // integer expression
inline constexpr uint16_t kMenuButtonTop = 0x11EB;       // integer expression
inline constexpr uint16_t kMenuButtonsVisible = 0x11EF;  // boolean expression: all buttons
inline constexpr uint16_t kHelpFile = 0x11F0;            // text expression: help document
inline constexpr uint16_t kHelpText = 0x11F1;            // text expression: help text file
inline constexpr uint16_t kWait = 0x2100;                // integer expression: n x 10 ms
inline constexpr uint16_t kGameTitle = 0xC000;           // text expression
inline constexpr uint16_t kGameAuthor = 0xC001;          // text expression
inline constexpr uint16_t kGameID = 0xC002;              // text expression
inline constexpr uint16_t kGameRights = 0xC003;          // text expression
inline constexpr uint16_t kGameAboutImg = 0xC004;        // text expression: picture name
inline constexpr uint16_t kGameURL = 0xC005;             // text expression
inline constexpr uint16_t kGameVersion1 = 0xC010;        // raw integer: version part 1
inline constexpr uint16_t kGameVersion2 = 0xC011;        // raw integer: version part 2
inline constexpr uint16_t kGameVersion3 = 0xC012;        // raw integer: version part 3
inline constexpr uint16_t kGameVersion4 = 0xC013;        // raw integer: version part 4
inline constexpr uint16_t kLayerSelect = 0x8000;         // integer expression: the current layer
inline constexpr uint16_t kLayerMask = 0x8010;           // boolean: later pictures carry a mask
inline constexpr uint16_t kLayerVisible = 0x8011;        // boolean expression
inline constexpr uint16_t kLayerOpacity = 0x8012;        // integer: 0 opaque, 255 invisible
inline constexpr uint16_t kLayerScale = 0x8013;          // integer expression: thousandths
inline constexpr uint16_t kLayerClear = 0x8100;          // reset the current layer
inline constexpr uint16_t kLayerText = 0x8180;           // message text drawn on the layer
inline constexpr uint16_t kLayerTextStay = 0x818F;       // boolean: clearing keeps the text
inline constexpr uint16_t kLayerLoad = 0x8200;           // resource item: replaces the frames
inline constexpr uint16_t kLayerAddFrame = 0x8201;       // resource item: one more animation frame
inline constexpr uint16_t kLayerNewBox = 0x8209;         // width from A, height from B
inline constexpr uint16_t kLayerFill = 0x8210;           // colour expression
inline constexpr uint16_t kAnimFrameTime = 0x8310;       // integer expression: n x 10 ms per frame
inline constexpr uint16_t kAnimLoop = 0x8312;            // boolean expression
inline constexpr uint16_t kAnimStartChance = 0x8313;     // integer expression: percent per step
inline constexpr uint16_t kAnimReverse = 0x8314;         // boolean expression
inline constexpr uint16_t kAnimReset = 0x831E;           // back to frame 0
inline constexpr uint16_t kAnimPlay = 0x831F;            // boolean expression: play or halt
inline constexpr uint16_t kScrollStepTime = 0x8320;      // integer expression: n x 10 ms per step
inline constexpr uint16_t kScrollSteps = 0x8321;         // integer expression: steps of one pass
inline constexpr uint16_t kScrollLoop = 0x8322;          // boolean expression
inline constexpr uint16_t kScrollDx = 0x8328;            // signed base-100 number: pixels per step
inline constexpr uint16_t kScrollDy = 0x8329;            // signed base-100 number: pixels per step
inline constexpr uint16_t kScrollReset = 0x832E;         // the current position becomes the start
inline constexpr uint16_t kScrollPlay = 0x832F;          // boolean expression: play or halt
inline constexpr uint16_t kLayersClear = 0x9800;         // integer: first layer, last from A
inline constexpr uint16_t kLayersClearAll = 0x9801;
inline constexpr uint16_t kLayersNil = 0x9810;           // integer: first layer, last from A
inline constexpr uint16_t kLayersNilAll = 0x9811;
inline constexpr uint16_t kLayersShow = 0x9820;          // integer: first layer, last from A
inline constexpr uint16_t kLayersHide = 0x9821;          // integer: first layer, last from A
inline constexpr uint16_t kBodyRebuild = 0xA100;         // hide the windows, rebuild the body frame
inline constexpr uint16_t kBodyFrame = 0xA101;           // resource item: the body window's frame
inline constexpr uint16_t kBodyPlainColor = 0xA102;      // colour expression: plain frame fill
inline constexpr uint16_t kBodyPlainAlpha = 0xA103;      // integer expression: its mask grey, 0 opaque to 255 clear
inline constexpr uint16_t kBodyBorderColor = 0xA108;     // colour expression: plain frame border
inline constexpr uint16_t kBodyBorderWidth = 0xA10A;     // integer expression: its border width
inline constexpr uint16_t kBodyLeft = 0xA118;            // integer expression
inline constexpr uint16_t kBodyTop = 0xA119;             // integer expression
inline constexpr uint16_t kFaceClear = 0xA130;           // drop the face icon, reset place and mask
inline constexpr uint16_t kFaceNil = 0xA131;             // drop the face icon's picture only
inline constexpr uint16_t kFaceTransparent = 0xA133;     // boolean: the mask in the right half
inline constexpr uint16_t kFaceLeft = 0xA138;            // integer expression
inline constexpr uint16_t kFaceTop = 0xA139;             // integer expression
inline constexpr uint16_t kNameRebuild = 0xA200;         // hide the windows, rebuild the name frame
inline constexpr uint16_t kNameFrame = 0xA201;           // resource item: the name window's frame
inline constexpr uint16_t kNameLeft = 0xA218;            // integer expression
inline constexpr uint16_t kNameTop = 0xA219;             // integer expression
inline constexpr uint16_t kAutoNameMode = 0xA600;        // integer expression: name mode
inline constexpr uint16_t kAutoIndent = 0xA601;          // boolean expression
inline constexpr uint16_t kBacklogColor = 0xA642;        // colour expression
inline constexpr uint16_t kBacklogShadow = 0xA643;       // colour expression
inline constexpr uint16_t kMesShowEffect = 0xA680;       // integer expression: effect number
inline constexpr uint16_t kMesShowTime = 0xA681;         // integer expression
inline constexpr uint16_t kMesHideEffect = 0xA682;       // integer expression: effect number
inline constexpr uint16_t kMesHideTime = 0xA683;         // integer expression
inline constexpr uint16_t kSpeakerColor = 0xA6C0;        // colour: the speaker named in S
inline constexpr uint16_t kDisabledItemColor = 0x3A11;   // colour: disabled selection items
inline constexpr uint16_t kCursorImage = 0xAF10;         // resource item: the cursor's frame sheet
inline constexpr uint16_t kCursorFrames = 0xAF11;        // integer expression
inline constexpr uint16_t kCursorInterval = 0xAF12;      // integer expression
inline constexpr uint16_t kCursorPlace = 0xAF20;         // integer: 1 fixed, else after the text
inline constexpr uint16_t kBgmPlay = 0x7000;             // play track 0 (+ track)
inline constexpr uint16_t kSePlay = 0x7001;              // play track 1
inline constexpr uint16_t kSndPlay = 0x7002;             // play track 2
inline constexpr uint16_t kBgmStop = 0x7010;             // stop track 0 with its fade (+ track)
inline constexpr uint16_t kBgmFadeOut = 0x7020;          // integer: stop track 0, n x 10 ms fade
inline constexpr uint16_t kBgmLoad = 0x7100;             // resource item: load track 0 (+ track)
inline constexpr uint16_t kSeLoad = 0x7101;              // resource item: load track 1
inline constexpr uint16_t kSndLoad = 0x7102;             // resource item: load track 2
inline constexpr uint16_t kWaitTrack = 0x2112;           // integer: wait while track n plays
inline constexpr uint16_t kMovieLoad = 0x7800;           // resource item: the movie file
inline constexpr uint16_t kMoviePlay = 0x7801;           // play the movie and wait for its end
inline constexpr uint16_t kMovieShow = 0x78F0;           // show the movie in the main window
inline constexpr uint16_t kBuildButton = 0x3801;         // build the button just defined
inline constexpr uint16_t kNewButton = 0x3802;           // resource item: a new button's sheet
inline constexpr uint16_t kNewChoiceLine = 0x3882;       // a new selection line
inline constexpr uint16_t kChoiceId = 0x3900;            // raw integer: the item's case number
inline constexpr uint16_t kChoiceKey = 0x390E;           // integer expression: key code
inline constexpr uint16_t kChoiceEnabled = 0x390F;       // boolean expression
inline constexpr uint16_t kChoiceIconLoadBuffer = 0x3991;  // icon: the load buffer's thumbnail
inline constexpr uint16_t kChoiceIconLeft = 0x3998;      // integer expression
inline constexpr uint16_t kChoiceIconTop = 0x3999;       // integer expression
inline constexpr uint16_t kChoiceOverSound = 0x39A0;     // resource item: pointer enters
inline constexpr uint16_t kChoicePushSound = 0x39A1;     // resource item: item pushed
inline constexpr uint16_t kChoiceHighlight = 0x3A10;     // colour expression
inline constexpr uint16_t kChoiceOpacity = 0x3A28;       // raw integer; 0x3A29-0x3A2B follow
inline constexpr uint16_t kDrawQt = 0x9010;              // integer: SMPTE effect, time from A
inline constexpr uint16_t kComposeOffscreen = 0x9F00;    // recompose layers, show nothing
inline constexpr uint16_t kShake = 0x9100;               // run the shake
inline constexpr uint16_t kShakeVertical = 0x9101;       // boolean: vertical, else horizontal
inline constexpr uint16_t kShakeSize = 0x9102;           // integer expression
inline constexpr uint16_t kFlash = 0x9110;               // run the flash
inline constexpr uint16_t kFlashColor = 0x9111;          // colour expression
inline constexpr uint16_t kFlashSize = 0x9112;           // integer expression: number of flashes
inline constexpr uint16_t kAudioClear = 0x7110;          // + track: no file
inline constexpr uint16_t kAudioVolume = 0x7120;         // + track: integer expression, percent
inline constexpr uint16_t kAudioLooping = 0x7700;        // + track: boolean expression
inline constexpr uint16_t kAudioStopFade = 0x7710;       // + track: integer expression, n x 10 ms
inline constexpr uint16_t kAudioPlayFade = 0x7720;       // + track: integer expression, n x 10 ms
inline constexpr uint16_t kDraw = 0x9000;                // integer: transition, time from A
inline constexpr uint16_t kWaitClick = 0x2001;           // boolean expression: show the click-wait cursor
inline constexpr uint16_t kClickJump = 0x2010;           // anchor: a click jumps there
inline constexpr uint16_t kClickJumpEnabled = 0x2011;    // boolean expression: click jump on or off
inline constexpr uint16_t kWaitScroll = 0x2113;          // integer expression: the layer whose scroll must end
inline constexpr uint16_t kWaitAnimation = 0x2114;       // integer expression: the layer whose animation must end
inline constexpr uint16_t kWaitTimer = 0x2115;           // integer expression: ms since the timer mark
inline constexpr uint16_t kNameReplace = 0x4C00;         // boolean expression: replace the default player names
inline constexpr uint16_t kDefaultLastName = 0x4C01;     // text expression
inline constexpr uint16_t kDefaultFirstName = 0x4C02;    // text expression
inline constexpr uint16_t kLastName = 0x4C03;            // text expression
inline constexpr uint16_t kFirstName = 0x4C04;           // text expression
inline constexpr uint16_t kSaveComment = 0x1888;         // text expression: comment of the next save
inline constexpr uint16_t kSaveCommentLength = 0x188E;   // integer expression: characters of a message comment
inline constexpr uint16_t kSaveCommentAuto = 0x188F;     // boolean expression: comment from the message text
inline constexpr uint16_t kThumbWithMessage = 0x18A0;    // boolean expression: thumbnail shows the message window
inline constexpr uint16_t kThumbWidth = 0x18A1;          // integer expression
inline constexpr uint16_t kThumbHeight = 0x18A2;         // integer expression
inline constexpr uint16_t kLoadBuffer = 0x1890;          // text expression: save file read into the load buffer
inline constexpr uint16_t kLoadBufferDateFormat = 0x1891;// text expression
inline constexpr uint16_t kLoadBufferKanjiDate = 0x1892; // boolean expression: date digits as kanji numerals
inline constexpr uint16_t kDialogFileEnd = 0x11FF;       // end a load or save screen scenario
inline constexpr uint16_t kSaveLocal = 0x1880;           // text expression: save into this save file
inline constexpr uint16_t kLoadLocal = 0x1881;           // text expression: load this save file
inline constexpr uint16_t kInputDialog = 0x2800;         // text expression: default; prompt from S, length from A
inline constexpr uint16_t kLipSync = 0x8318;             // boolean expression: voice lip sync of the animation
inline constexpr uint16_t kLayersCombine = 0x9840;       // flatten all layers into layer 0
inline constexpr uint16_t kFaceLoad = 0xA132;            // resource item: the face icon's picture
inline constexpr uint16_t kLipSyncAll = 0x7400;          // voice lip sync on every layer
inline constexpr uint16_t kLipSyncLayer = 0x7401;        // integer expression: voice lip sync on that layer
inline constexpr uint16_t kBodyText = 0xA180;            // message text added to the body window
inline constexpr uint16_t kClearPages = 0xA181;          // clear the texts of both message windows
inline constexpr uint16_t kSavePoint = 0xA188;           // a save made on this page resumes here
inline constexpr uint16_t kShowMessage = 0xA189;         // show the page and hand over to the main window
inline constexpr uint16_t kBodyTextStay = 0xA18F;        // boolean: the page's text stays for the next line
inline constexpr uint16_t kNameText = 0xA280;            // message text: the speaker's name
inline constexpr uint16_t kNoName = 0xA281;              // no speaker: hide the name window

// Message windows, text styles and the click-wait cursor: the records only the machine names.
inline constexpr uint16_t kBodyVisible = 0xA111;         // boolean: the body window is shown
inline constexpr uint16_t kCursorNop = 0xAF00;           // does nothing
// The style sub-opcodes: the groups 0xA1, 0xA2, 0x81, 0x39 and 0xA7 each add one to their
// group byte; 0xCA to 0xCF and 0xD4 to 0xDF set nothing.
inline constexpr uint8_t kStyleSize = 0xC0;              // integer: font size
inline constexpr uint8_t kStyleLook = 0xC1;              // integer: 0 plain, 1 shadow, 2 outline
inline constexpr uint8_t kStyleColor = 0xC2;             // colour: text
inline constexpr uint8_t kStyleShadow = 0xC3;            // colour: shadow or outline
inline constexpr uint8_t kStyleSpacing = 0xC4;           // integer: letter spacing
inline constexpr uint8_t kStyleLineHeight = 0xC5;        // integer
inline constexpr uint8_t kStyleAlignH = 0xC6;            // integer: 0 centre, 1 start, 2 end
inline constexpr uint8_t kStyleAlignV = 0xC7;            // integer: 0 centre, 1 top, 2 bottom
inline constexpr uint8_t kStyleDirection = 0xC8;         // integer: 1 vertical; resets AlignV
inline constexpr uint8_t kStyleLineBreak = 0xC9;         // integer: 0 normal, 1 strict
inline constexpr uint8_t kStylePadLeft = 0xD0;           // integer; 0xD1 top, 0xD2 right, 0xD3 bottom
inline constexpr uint8_t kStylePadTop = 0xD1;
inline constexpr uint8_t kStylePadRight = 0xD2;
inline constexpr uint8_t kStylePadBottom = 0xD3;
inline constexpr uint8_t kStyleFirst = 0xC0;             // the subs a style group sends to the
inline constexpr uint8_t kStyleLast = 0xDF;              // style routine
// Text styles: whether an opcode of a styled-text group carries a style sub-opcode.
inline constexpr bool IsStyleSub(uint16_t op) {
  return uint8_t(op) >= kStyleFirst && uint8_t(op) <= kStyleLast;
}

}  // namespace Opcodes
