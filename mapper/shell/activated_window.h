#pragma once
// A child window of the frame with work to do when it becomes the active
// child: the frame calls it once per change of active child.
class ActivatedWindow {
 public:
  virtual ~ActivatedWindow() = default;
  virtual void Form_Activate() = 0;
};
