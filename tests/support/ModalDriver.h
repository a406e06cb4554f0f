#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/DialogWindow.h"

namespace testsupport {

// Plays the user for the modal dialogs a test opens: the n-th dialog gets the n-th answer,
// run from inside its modal wait. A dialog without an answer, or one that its answer leaves
// open, fails the test and is hidden, so that a faulty dialog cannot hang the run.
class ModalDriver {
 public:
  using Answer = std::function<void(platform::DialogWindow& window)>;

  explicit ModalDriver(std::vector<Answer> answers) : answers_(std::move(answers)) {
    platform::DialogWindow::WhenModal = [this](platform::DialogWindow& window) {
      Respond(window);
    };
  }
  ~ModalDriver() { platform::DialogWindow::WhenModal = nullptr; }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // How many modal dialogs were shown.
  size_t Shown() const { return shown_; }

 private:
  void Respond(platform::DialogWindow& window) {
    if (shown_ < answers_.size()) {
      answers_[shown_](window);
    } else {
      ADD_FAILURE() << "a modal dialog that the test did not expect";
    }
    ++shown_;
    if (window.Visible()) {
      ADD_FAILURE() << "the answer left the dialog open";
      window.Hide();
    }
  }

  std::vector<Answer> answers_;
  size_t shown_ = 0;
};

}  // namespace testsupport
