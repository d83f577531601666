#pragma once
// The help viewer behind the Help menu and F1: opens a help file at its
// contents, at a context number or at a keyword search, and shows how to use
// help. The program uses the Qt viewer; tests install their own engine.
#include <string>

class QWidget;

namespace help {

class HelpEngine {
 public:
  virtual ~HelpEngine() = default;
  // Each returns false when the file cannot be shown (the user has been told why)
  // or, for a context, when the file has no such topic (the contents are shown).
  virtual bool ShowContents(const std::string& helpFile) = 0;
  virtual bool ShowContext(const std::string& helpFile, long context) = 0;
  virtual bool ShowSearch(const std::string& helpFile, const std::string& key) = 0;
  virtual void ShowHelpOnHelp() = 0;
};

// The engine in use; the Qt viewer unless another one is installed.
HelpEngine& Help();
void SetHelpEngine(HelpEngine* engine);  // nullptr: back to the Qt viewer

// The window the Qt viewer stays on top of (the frame window).
void SetHelpOwner(QWidget* owner);

}  // namespace help
