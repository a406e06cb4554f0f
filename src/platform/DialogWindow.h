#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"

namespace platform {

class DialogWidget;
class GameWindow;
class MenuBar;
class PictureCanvas;
class TreeList;

// How a label of a dialog shows its text.
struct DialogTextStyle {
  enum class Align { Left, Center, Right };
  int points = 0;  // 0: the system size
  bool bold = false;
  Align align = Align::Left;
  bool multiLine = false;
  uint32_t rgb = 0;  // 0xRRGGBB; 0 the system's colour
  // The widest text the label will show, when its text changes (a value): it gets room for
  // this one too.
  std::string widest;
  // A label that shows data (a profile, a position) keeps its place and shows what fits:
  // the dialog does not grow for it.
  bool data = false;
};

// A window made of the few controls the program's dialogs use, each placed in pixels from the
// top-left corner of the content area: an alert icon, one static text, push buttons numbered
// from 0 in the order they are added, one one-line edit field and one multi-line read-only
// text view. Texts are UTF-8. The window is hidden until it is shown.
class DialogWindow {
 public:
  enum class Kind {
    Modal,     // fixed size, no close box: it ends only through its buttons
    Document,  // resizable, with a close box
  };
  enum class Icon { None, Stop, Caution, Information };
  enum class Key { Return, Enter, Escape };
  struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
  };

  explicit DialogWindow(Kind kind);
  ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  void SetTitle(std::string_view title);
  std::string Title() const;
  // A modal window keeps this size; a document window opens with it.
  void SetSize(int width, int height);
  void SetMinimumSize(int width, int height);
  // The new size of a document window, never below its minimum, as if the user dragged it.
  void Resize(int width, int height);
  // The platform's standard alert icon with its top-left corner there.
  void SetIcon(Icon icon, int left, int top);
  Icon CurrentIcon() const;

  // The static text, in the system font; a multi-line one wraps its words.
  void AddStaticText(Place place, bool multiLine);
  void SetStaticText(std::string_view text);
  std::string StaticText() const;

  // Adds a button in the system font; the result is its index.
  int AddButton(Place place, std::string_view caption);
  void SetButtonCaption(int index, std::string_view caption);
  std::string ButtonCaption(int index) const;
  void SetButtonEnabled(int index, bool enabled);
  bool ButtonEnabled(int index) const;
  void SetButtonVisible(int index, bool visible);
  // Visible as a control of its window, whether or not the window itself is shown.
  bool ButtonVisible(int index) const;
  // Return and Enter press the default button, whichever control has the focus.
  void SetDefaultButton(int index);
  // Escape presses the cancel button; without one it does nothing.
  void SetCancelButton(int index);
  // A window without buttons: Escape closes it, a document window as its close box does, a
  // modal one by ending its wait.
  void CloseOnEscape();
  // Called with the index of the button pressed.
  std::function<void(int index)> ButtonAction;

  // The edit field with a border and a white background, in that font at the system size.
  void AddEditField(Place place, std::string_view font);
  // The whole text, even beyond the typing limit.
  void SetEditText(std::string_view text);
  std::string EditText() const;
  // Typing stops at this many characters (not bytes, not UTF-16 units); 0 or less: no limit.
  // A longer text that the program put there stays until the user shortens it.
  void SetEditLimit(int characters);
  // Selects the whole text; an empty field is not touched.
  void SelectAllEdit();
  std::string EditSelection() const;
  void FocusEdit();

  // The text view, in that font at the system size. It keeps its distances to the four
  // edges, so it follows the window's size.
  void AddTextView(Place place, std::string_view font);
  void SetViewText(std::string_view text);
  std::string ViewText() const;
  Place ViewPlace() const;

  // -- Further controls, each known by the id its Add answers. A control added with a page
  // index shows only while the tab panel shows that page; its place stays in window pixels.
  using TextStyle = DialogTextStyle;
  int AddLabel(Place place, std::string_view text, TextStyle style = {}, int page = -1);
  int AddCheckBox(Place place, std::string_view caption, int page = -1);
  // A push button among the further controls: a click reports its id.
  int AddPushButton(Place place, std::string_view caption, int page = -1);
  // A horizontal slider with a line step of 1 that reports while it is dragged.
  int AddSlider(Place place, int minimum, int maximum, int pageStep, int page = -1);
  int AddPopup(Place place, const std::vector<std::string>& rows, int page = -1);
  int AddSeparator(Place place, int page = -1);
  // A list or a canvas made by the caller, who keeps it; it lives in this window from now on
  // and goes when either goes.
  int AddTreeList(Place place, TreeList& list, int page = -1);
  int AddCanvas(Place place, PictureCanvas& canvas, int page = -1);
  // The tab panel with its pages' captions; a window has one.
  int AddTabPanel(Place place, const std::vector<std::string>& pages);
  // Check box 0 or 1, slider position, popup row (-1 none), tab panel page. Setting a value
  // reports it like the user's change.
  void SetValue(int id, int value);
  int Value(int id) const;
  // A label's text; a check box's caption; a popup's chosen row. A path label's text is its
  // lead, a line end and the whole path.
  void SetText(int id, std::string_view text);
  // The label shows the lead (none when empty) and, on a line of its own, the path; a path too
  // long for the label's width is elided in the middle and shows whole in the tooltip.
  void SetPathText(int id, std::string_view lead, std::string_view path);
  std::string PathToolTip(int id) const;
  // A label's text as it shows, elided paths and all.
  std::string ShownText(int id) const;
  std::string Text(int id) const;
  std::vector<std::string> PopupRows(int id) const;
  // Replaces a popup's rows without reporting; no row is chosen afterwards.
  void SetPopupRows(int id, const std::vector<std::string>& rows);
  void SetEnabled(int id, bool enabled);
  bool Enabled(int id) const;
  void SetVisible(int id, bool visible);
  // Shown as a control of its window: not hidden and on the page shown.
  bool ControlVisible(int id) const;
  Place ControlPlace(int id) const;
  // The control keeps its distances to the right and bottom edges when the window's size
  // changes.
  void AnchorBottomRight(int id);
  // Called with the id of a control whose value changed, by the user or the program.
  std::function<void(int id)> ControlChanged;

  // -- Controls of windows that report a long piece of work (DialogIndicators.cpp) --
  // A horizontal progress bar from 0 to `maximum`; its value is set and read like the other
  // controls' values. A maximum of 0 or below shows a bar that tells no amount (busy).
  int AddProgressBar(Place place, int maximum, int page = -1);
  // Keeps the value when it still fits, else sets it to 0.
  void SetMaximum(int id, int maximum);
  // The maximum as last set, also 0 or below.
  int Maximum(int id) const;
  // A multi-line text the program fills (SetText, Text) and the user can read, select and
  // scroll but not change; in the system font, in these colours (0xRRGGBB).
  int AddTextArea(Place place, uint32_t textRgb, uint32_t backgroundRgb, int page = -1);
  // Makes `target` enabled exactly while the check box `source` is checked, from now on.
  void BindEnabled(int target, int source);
  // Shows the window in front, blocking input to the program's other windows like a modal
  // one, but returns at once: its owner works and lets the window redraw by ProcessEvents.
  // Hide ends it.
  void ShowWorking();
  // Handles the window events that are waiting (redraws, input), then returns.
  static void ProcessEvents();
  // While held, changes of the controls are not painted at once; releasing paints the
  // window once as it stands. For an owner that changes its controls many times between two
  // ProcessEvents.
  void HoldRedraws(bool hold);
  // A window with a close box keeps its present size: the user cannot resize it.
  void FixSize();

  // -- Pictures drawn on the window's background, and presses of the mouse on it --
  struct PlacedPicture {
    Picture picture;
    int left = 0;
    int top = 0;
  };
  void SetPictures(std::vector<PlacedPicture> pictures);
  const std::vector<PlacedPicture>& Pictures() const { return pictures_; }
  void SetBackgroundWhite();
  std::function<void()> MousePressed;
  int Width() const;
  int Height() const;

  // The window stays above the game window, as its child window (its transient window):
  // the window manager keeps it in front of the game and with it in full screen.
  void StayAbove(const GameWindow& owner);
  // The same above another dialog window: the development window whose action opened it.
  void StayAbove(const DialogWindow& owner);

  // Grows the controls whose texts the toolkit's fonts would cut, with the controls beside and
  // below them and the window, keeping the layout's order. Showing the window does it first.
  void FitTexts();
  // The width at which the control shows its texts whole: its own width or more.
  int FittingWidth(int id) const;
  void SetControlPlace(int id, Place place);
  // Test hook: each text of a control (label, caption, popup row) that its control, as it
  // stands, would cut, with what it needs.
  std::vector<std::string> CutTexts() const;

  // Shows the window and waits in a nested event loop until it is hidden or the application
  // quits; nothing once the quit has begun.
  void ShowModal();
  // Shows the window without waiting and brings it to the front.
  void Show();
  // Hides the window; this ends a modal wait.
  void Hide();
  bool Visible() const;
  // A document window's close box hides it; this is called afterwards, from the event loop,
  // so that the owner may delete the window in it.
  std::function<void()> Closed;

  // The system's alert sound.
  static void Beep();

  // Test hooks: a headless test plays the user.
  // Called in place of the alert sound.
  static inline std::function<void()> WhenBeep;
  // Called with each window from inside its modal wait, once the wait has begun.
  static inline std::function<void(DialogWindow&)> WhenModal;
  // WhenModal is called at once instead, before any event loop runs, and the wait begins only
  // if its answer left the window open: nothing else (a timer, a window event of the
  // platform) happens while the window shows, so the program plays the same every time.
  static inline bool AnswerInPlace = false;
  // Clicks the button; a hidden or disabled button does not react.
  void PressButton(int index);
  // The key goes to the control with the focus, then to the window.
  void PressKey(Key key);
  // Types the text into the edit field, one character at a time, replacing the selection.
  void TypeText(std::string_view text);
  // The user's click on the close box.
  void PressCloseBox();
  // Runs the calls that wait for the event loop, such as Closed.
  static void DeliverPending();
  // Clicks a push button or check box among the further controls, as the user would.
  void PressControl(int id);
  // A press of the mouse at (x, y) on the window's background.
  void PressMouse(int x, int y);


  // -- The frame of an inspector window: its place on the screen, edges that controls follow,
  // its own menu bar, its activation, and editable fields among the further controls. --
  // The window's top-left corner on the screen.
  void SetPosition(int left, int top);
  int Left() const;
  int Top() const;
  void SetMaximumSize(int width, int height);
  // The control keeps its distances to the edges named: left and right stretches it
  // horizontally, right alone moves it; likewise top and bottom.
  void Anchor(int id, bool left, bool top, bool right, bool bottom);
  // Shows the bar at the top of the window; the window grows by the bar's height and every
  // control moves down by it, so the places given stay those of the content below the bar.
  void ShowMenuBar(MenuBar& bar);
  // The window shows that bar at its top.
  bool ShowsMenuBar(MenuBar& bar) const;
  // Raised when the window comes to the front and when another window does.
  std::function<void()> Activated;
  std::function<void()> Deactivated;
  // A one-line edit field and a multi-line editable text area among the further controls,
  // in the system font; SetFieldText and FieldText read and write either.
  int AddLineField(Place place, int page = -1);
  int AddTextArea(Place place, int page = -1);
  void SetFieldText(int id, std::string_view text);
  std::string FieldText(int id) const;
  void FocusControl(int id);
  bool HasFocus(int id) const;
  // Every key typed into a line field, with the field's id and the key's character: "\r" for
  // Return, "\x03" for Enter, told by the key; a shortcut's control character (Ctrl+C gives
  // code 3, Ctrl+M code 13) is no character and comes as "". The key then reaches the field as
  // usual.
  std::function<void(int id, const std::string& key)> FieldKeyDown;
  // The standard editing commands on the field that has the focus; nothing without one.
  enum class EditAction { Cut, Copy, Paste, Clear };
  void EditFocused(EditAction action);
  // Test hooks: the platform's activation of the window, and a key typed into a line field.
  void SimulateActivation(bool active);
  void PressFieldKey(int id, Key key);
  // Control and a letter from 'A' to 'Z', such as Ctrl+C.
  void PressFieldControlKey(int id, char letter);

 private:
  std::unique_ptr<DialogWidget> widget_;
  // The dialog window this one stays above; none when it stays above the game window. It
  // outlives this one, as the window whose action opened it.
  const DialogWindow* above_ = nullptr;
  Kind kind_;
  Icon icon_ = Icon::None;
  std::vector<PlacedPicture> pictures_;
};

}  // namespace platform
