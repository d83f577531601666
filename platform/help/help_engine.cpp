/*
 * Opens help on request: a Show call first loads the file into one viewer window, then has that
 * window show the wanted part, and last brings it to the front. When loading fails, a message box
 * gives the reason and the call returns false without raising the window. Callers reach this
 * through Help(), which hands out the installed engine or else the Qt one.
 */
#include "platform/help/help_engine.h"

#include <QPointer>

#include "platform/dialogs/dialog_service.h"
#include "platform/help/help_viewer.h"

namespace help {
namespace {

// The one help window of the program, made when help is first asked for.
class QtHelpEngine : public HelpEngine {
 public:
  bool ShowContents(const std::string& helpFile) override {
    if (!Open(helpFile)) return false;
    viewer_->ShowContents();
    Raise();
    return true;
  }
  bool ShowContext(const std::string& helpFile, long context) override {
    if (!Open(helpFile)) return false;
    // The window is raised even for an unknown context, since it then shows the contents.
    const bool found = viewer_->ShowContext(context);
    Raise();
    return found;
  }
  bool ShowSearch(const std::string& helpFile, const std::string& key) override {
    if (!Open(helpFile)) return false;
    viewer_->ShowSearch(key);
    Raise();
    return true;
  }
  void ShowHelpOnHelp() override {
    Viewer().ShowHelpOnHelp();
    Raise();
  }
  void SetOwner(QWidget* owner) {
    owner_ = owner;
    if (viewer_ && viewer_->parentWidget() != owner) {
      delete viewer_;  // made again with the new owner when next needed
    }
  }

 private:
  HelpViewer& Viewer() {
    if (!viewer_) viewer_ = new HelpViewer(owner_);
    return *viewer_;
  }
  bool Open(const std::string& helpFile) {
    std::string error;
    if (Viewer().Open(helpFile, &error)) return true;
    dlg::Dialogs().MessageBox("Cannot open the help file " + helpFile + ": " + error + ".",
                              "Help", dlg::Icon::Exclamation, dlg::Buttons::OK);
    return false;
  }
  // Needs a living viewer_, so callers go through Open() or Viewer() first.
  void Raise() {
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
  }

  QPointer<QWidget> owner_;
  // Turns null when Qt deletes the window together with its owner; Viewer() then makes a new one.
  QPointer<HelpViewer> viewer_;
};

QtHelpEngine& QtEngine() {
  static QtHelpEngine* engine = new QtHelpEngine;  // lives until the program ends
  return *engine;
}

HelpEngine* g_installed = nullptr;

}  // namespace

HelpEngine& Help() { return g_installed != nullptr ? *g_installed : QtEngine(); }

void SetHelpEngine(HelpEngine* engine) { g_installed = engine; }

void SetHelpOwner(QWidget* owner) { QtEngine().SetOwner(owner); }

}  // namespace help
