// The web back end of the platform layer: the page draws the canvas's
// pixels and the controls from what the core holds; this side only keeps
// what the page must show next (messages, a help request, a file dialog to
// open) and hands the page's answers to the core.
#pragma once

#include "platform/vcl.h"

#include <deque>
#include <string>

struct WebBackend : TBackend {
  bool canvasChanged = true;          // the page should put the pixels again
  std::deque<std::string> messages;   // message boxes to show, in order
  std::optional<THelpRequest> help;   // a help panel to open
  // A dialog the page should show, and then hand its answer to `asking`:
  // "file" (Points > File), "save" (Points > Save…) or "text" (a question)
  struct Request {
    std::string kind, title, prompt, text;
    bool multiline = false;
    int select = 0; // a line of the text shown selected (from 1); 0: none
  };
  std::optional<Request> dialog;
  TDialog *asking = nullptr; // the dialog the page's answer goes to
  std::deque<std::pair<std::string, std::string>> downloads; // files to hand the user
  std::ostream *scriptOut = nullptr;  // while a script runs: where it prints

  void CanvasChanged(TForm *) override { canvasChanged = true; }
  std::optional<std::string> OpenFile(TOpenDialog *) override;
  std::optional<std::string> Input(TInputDialog *d) override;
  // The page asks which of the two to download, a lesson or a point file.
  std::optional<std::string> SaveFile(TSaveDialog *d) override;
  void DialogDestroyed(TDialog *d) override {
    if (asking == d) asking = nullptr;
  }
  std::optional<std::string> share; // a lesson to show as a link
  bool HasLinks() const override { return true; }
  void ShareLesson(const std::string &text) override;
  bool Download(const std::string &name, const std::string &text) override;
  void Message(const std::string &text) override { messages.push_back(text); }
  bool OpensHelp() const override { return true; }
  void Help(TForm *, const std::string &file, int topic) override { help = THelpRequest{file, topic}; }
  std::optional<TSidePanel> side; // the side panel while it is open
  void SidePanel(TForm *, const TSidePanel *p) override {
    side.reset();
    if (p) side = *p;
  }
  void FormDestroyed(TForm *) override { side.reset(); }
  bool PicturesAsData() const override { return true; }
  std::string PictureData(TForm *form, bool widgets, double scale) override;
};

// The one back end of the page, installed.
WebBackend &UseWebBackend();
