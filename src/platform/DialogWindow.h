#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DialogWidget;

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
  enum class Icon { None, Stop, Caution };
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

  // Shows the window and waits in a nested event loop until it is hidden.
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
  // Called with each window from inside its modal wait, once the wait has begun.
  static inline std::function<void(DialogWindow&)> WhenModal;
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

 private:
  std::unique_ptr<DialogWidget> widget_;
  Kind kind_;
  Icon icon_ = Icon::None;
};

}  // namespace platform
