#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenuBar;

namespace platform {

class MenuBarNative;

// A menu bar built at run time: menus of named items, each with a caption ("-" draws a
// separator), a shortcut key text, an auto-enable flag and a check mark. The bar holds the
// items as plain data, so the program reads and sets them without a screen; the Qt bar that a
// window shows is made from them on request and kept in step by Sync.
class MenuBar {
 public:
  // The special kinds the platform may move into its application menu.
  enum class ItemKind { Plain, Prefs, Quit, About };
  struct Item {
    std::string name;
    std::string text;
    std::string key;  // one character with the command key, or "option-X"
    bool autoEnable = false;
    ItemKind kind = ItemKind::Plain;
    bool enabled = false;
    // Only a checkable item shows a check box; `checked` draws its mark.
    bool checkable = false;
    bool checked = false;
    // A key that the window handles itself ("F1", "Space"): shown beside the text but bound to
    // nothing, so that the key keeps firing once, through the window.
    std::string windowKey;
    bool IsSeparator() const { return text == "-"; }
    // Auto-enabled items are available whenever their bar is; the others when enabled.
    bool Available() const { return !IsSeparator() && (autoEnable || enabled); }
  };
  struct Menu {
    std::string name;
    std::string text;
    std::vector<Item> items;
  };

  MenuBar();
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  void AddMenu(std::string_view name, std::string_view text);
  // Appends an item to the menu added last.
  void AddItem(std::string_view name, std::string_view text, std::string_view key,
               bool autoEnable, ItemKind kind = ItemKind::Plain);
  // The item of that name; none when the bar has no such item. Separators have no name.
  Item* Find(std::string_view name);
  // Makes the named items show a check box; the others never show one.
  void SetCheckable(std::initializer_list<std::string_view> names);
  // Shows the key that the window itself handles beside the named item.
  void SetWindowKey(std::string_view name, std::string_view key);
  const std::vector<Menu>& Menus() const { return menus_; }

  // The owning window's menu-enabling handler, run before a menu opens or an item is chosen.
  std::function<void()> EnableItems;
  // The owning window's handler of an item, by the item's name; its answer is the handled flag.
  std::function<bool(const std::string& name)> Action;
  // Told true when one of the shown bar's menus opens and false when it closes again, once
  // each: the owning window's game waits in between.
  std::function<void(bool open)> MenuOpen;

  // Runs the menu-enabling handler and brings the shown bar up to date.
  void Refresh();
  // What choosing an item does, from its menu or its shortcut: the menus are refreshed first,
  // and an item that is then unavailable does nothing. False when nothing handled it.
  bool Choose(std::string_view name);
  // Brings the shown bar's captions, check marks and enabling up to date with the items.
  void Sync();

  // The Qt bar, made on the first call; the window that shows it takes it as its child.
  QMenuBar* Native();
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // Test hooks: the shown bar draws a check box at the named item; the text of the named item
  // as the shown bar carries it (a key shown beside it after a tab) and the key bound to it.
  bool ShowsCheckBox(std::string_view name);
  std::string ShownText(std::string_view name);
  std::string BoundKey(std::string_view name);

  // The Qt reading of a shortcut text: "S" is Ctrl+S, "option-S" is Alt+S, "" none.
  static std::string ShortcutText(std::string_view key);

 private:
  // The shown bar's action of the named item, the bar made first; none for no such item.
  QAction* NativeAction(std::string_view name);
  // One of the shown bar's menus opens or closes: MenuOpen is told of each change.
  void MenuShown(bool open);

  std::vector<Menu> menus_;
  std::unique_ptr<MenuBarNative> native_;
  bool visible_ = true;
  bool menuOpen_ = false;
};

}  // namespace platform
