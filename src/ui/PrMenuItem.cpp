#include "ui/PrMenuItem.h"

void PrMenuItem::ResetAllSkip() {
  kAuto = false;
  kNextSel = false;
  kNextRead = false;
}

void PrMenuItem::ResetSkip() {
  if ((kNextSel || kNextRead) && SkpResetNext) {
    kNextSel = false;
    kNextRead = false;
  }
  if (kAuto && SkpResetAuto) kAuto = false;
}
