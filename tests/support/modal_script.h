// Drives modal windows of the calling thread as a person would: each step
// waits until a visible, enabled top-level window with its caption shows, then
// acts on it. Steps run from a thread timer, which every modal loop
// dispatches, so they also reach windows that open inside an earlier step.
// A step that waits longer than kStepSeconds fails the test, naming the
// window it waited for, and ends the thread's dialogs, so that the modal
// loops return instead of hanging the run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

constexpr int kStepSeconds = 30;

class ModalScript {
 public:
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Queues a step; steps run in order, each once. With a condition, the step
  // also waits until it holds for the window.
  void When(std::string caption, std::function<void(HWND)> action,
            std::function<bool(HWND)> condition = {});

  // Whether every queued step has run.
  bool Done() const;
};

// Clicks button id of window.
void Click(HWND window, int id);

// The text of window.
std::string WindowText(HWND window);
