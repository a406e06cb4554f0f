/*
 * Keeps a menu bar as plain data and mirrors it in a Qt bar that is built on first request.
 * Lookups and changes go to the data; Sync then copies captions, check marks and enabling onto the
 * Qt actions, matched by item name. Opening a menu and triggering an action both lead back through
 * the owner's enabling handler before the item's own handler can run. Menus, items and check boxes
 * have to be set up before the Qt bar is built, since Sync adds none.
 */
#include "platform/MenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>

namespace platform {

// The Qt objects behind a bar, one action per named item.
class MenuBarNative {
 public:
  // Becomes null by itself when a parent window deletes the bar, so the destructor does not delete
  // it twice and Native can build a new one.
  QPointer<QMenuBar> bar;
  std::map<std::string, QAction*> actions;
};

namespace {

QString MenuBarQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The item's caption, with the key the window handles shown in the menu's key column.
QString MenuBarCaption(const MenuBar::Item& item) {
  if (item.windowKey.empty()) return MenuBarQt(item.text);
  // QMenu draws the text after a tab in the shortcut column without binding it.
  return MenuBarQt(item.text) + QLatin1Char('\t') + MenuBarQt(item.windowKey);
}

QAction::MenuRole RoleOfKind(MenuBar::ItemKind kind) {
  switch (kind) {
    case MenuBar::ItemKind::Prefs: return QAction::PreferencesRole;
    case MenuBar::ItemKind::Quit: return QAction::QuitRole;
    case MenuBar::ItemKind::About: return QAction::AboutRole;
    case MenuBar::ItemKind::Plain: break;
  }
  // Set explicitly, because Qt's default role lets macOS guess from the caption and move the item
  // into the application menu.
  return QAction::NoRole;
}

}  // namespace

MenuBar::MenuBar() = default;

MenuBar::~MenuBar() {
  if (native_ && native_->bar) delete native_->bar.data();
}

void MenuBar::AddMenu(std::string_view name, std::string_view text) {
  menus_.push_back(Menu{std::string(name), std::string(text), {}});
}

void MenuBar::AddItem(std::string_view name, std::string_view text, std::string_view key,
                      bool autoEnable, ItemKind kind) {
  // An item added before any menu is dropped.
  if (menus_.empty()) return;
  Item item{std::string(name), std::string(text), std::string(key), autoEnable, kind};
  menus_.back().items.push_back(std::move(item));
}

MenuBar::Item* MenuBar::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  for (Menu& menu : menus_) {
    for (Item& item : menu.items) {
      if (item.name == name) return &item;
    }
  }
  return nullptr;
}

void MenuBar::SetCheckable(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (Item* item = Find(name)) item->checkable = true;
  }
}

void MenuBar::SetWindowKey(std::string_view name, std::string_view key) {
  if (Item* item = Find(name)) item->windowKey = key;
}

void MenuBar::Refresh() {
  if (EnableItems) EnableItems();
  Sync();
}

bool MenuBar::Choose(std::string_view name) {
  // Refreshed before the lookup, so availability is judged on the current state; it also sets back
  // the check mark that Qt toggles by itself when a checkable action is triggered.
  Refresh();
  const Item* item = Find(name);
  if (!item || !item->Available() || !Action) return false;
  return Action(item->name);
}

std::string MenuBar::ShortcutText(std::string_view key) {
  constexpr std::string_view kOption = "option-";
  if (key.empty()) return "";
  if (key.substr(0, kOption.size()) == kOption) return "Alt+" + std::string(key.substr(kOption.size()));
  return "Ctrl+" + std::string(key);
}

QMenuBar* MenuBar::Native() {
  if (native_ && native_->bar) return native_->bar;
  native_ = std::make_unique<MenuBarNative>();
  auto* bar = new QMenuBar();
  native_->bar = bar;
  for (const Menu& menu : menus_) {
    QMenu* qmenu = bar->addMenu(MenuBarQt(menu.text));
    // Every opening of a menu asks the window for the current state first.
    QObject::connect(qmenu, &QMenu::aboutToShow, bar, [this] {
      Refresh();
      MenuShown(true);
    });
    QObject::connect(qmenu, &QMenu::aboutToHide, bar, [this] { MenuShown(false); });
    for (const Item& item : menu.items) {
      if (item.IsSeparator()) {
        qmenu->addSeparator();
        continue;
      }
      QAction* action = qmenu->addAction(MenuBarCaption(item));
      action->setMenuRole(RoleOfKind(item.kind));
      action->setShortcut(QKeySequence(MenuBarQt(ShortcutText(item.key))));
      action->setCheckable(item.checkable);
      // The name is copied and looked up again at each trigger, so no pointer to an item is kept;
      // with the bar as context object, the connection ends when the bar goes.
      const std::string name = item.name;
      QObject::connect(action, &QAction::triggered, bar, [this, name] { Choose(name); });
      native_->actions[name] = action;
    }
  }
  // Applies a SetVisible made before the bar existed.
  bar->setVisible(visible_);
  Sync();
  return bar;
}

QAction* MenuBar::NativeAction(std::string_view name) {
  Native();
  const auto found = native_->actions.find(std::string(name));
  return found == native_->actions.end() ? nullptr : found->second;
}

bool MenuBar::ShowsCheckBox(std::string_view name) {
  const QAction* action = NativeAction(name);
  return action && action->isCheckable();
}

std::string MenuBar::ShownText(std::string_view name) {
  const QAction* action = NativeAction(name);
  return action ? action->text().toStdString() : std::string();
}

std::string MenuBar::BoundKey(std::string_view name) {
  const QAction* action = NativeAction(name);
  return action ? action->shortcut().toString().toStdString() : std::string();
}

void MenuBar::Sync() {
  if (!native_ || !native_->bar) return;
  for (const Menu& menu : menus_) {
    for (const Item& item : menu.items) {
      const auto found = native_->actions.find(item.name);
      // Separators have no action and are passed over.
      if (found == native_->actions.end()) continue;
      QAction* action = found->second;
      action->setText(MenuBarCaption(item));
      action->setChecked(item.checkable && item.checked);
      action->setEnabled(item.Available());
    }
  }
}

void MenuBar::MenuShown(bool open) {
  // Repeats are dropped, and the state is stored before the callback so that a nested call sees
  // the new one.
  if (open == menuOpen_) return;
  menuOpen_ = open;
  if (MenuOpen) MenuOpen(open);
}

void MenuBar::SetVisible(bool visible) {
  visible_ = visible;
  if (native_ && native_->bar) native_->bar->setVisible(visible);
}

}  // namespace platform
