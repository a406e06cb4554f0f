// Controls that live on their own and are placed on a dialog window: lists and canvases.

#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"
#include "platform/PictureCanvas.h"
#include "platform/PictureCanvasWidget.h"
#include "platform/TreeList.h"
#include "platform/TreeListWidget.h"

namespace platform {

namespace {

int HostDialogControl(DialogWidget& dialog, QWidget* control, const DialogWindow::Place& place,
                      int page) {
  if (!control) return -1;
  // Reparenting hides a widget and moves it to the parent's origin, so the geometry is set
  // afterwards and ShowPage, run last, makes it visible on its page.
  control->setParent(&dialog);
  control->setGeometry(place.left, place.top, place.width, place.height);
  dialog.controls.push_back(DialogWidget::Control{control, page});
  dialog.ShowPage();
  // Ids are positions in the vector, so the fourth control gets 3; removing an entry would shift
  // the later ids.
  return int(dialog.controls.size()) - 1;
}

}  // namespace

int DialogWindow::AddTreeList(Place place, TreeList& list, int page) {
  const int id = HostDialogControl(*widget_, list.widget_, place, page);
  // Runs after hosting, when the list's widget already has its new geometry.
  list.PlaceColumns();
  return id;
}

int DialogWindow::AddCanvas(Place place, PictureCanvas& canvas, int page) {
  const int id = HostDialogControl(*widget_, canvas.widget_, place, page);
  canvas.Refresh();
  return id;
}

}  // namespace platform
