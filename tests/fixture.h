// A fresh window and fresh shared state for every test.
#pragma once

#include "app/Script.h"
#include "demos/Demos.h"
#include "reset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using XY = std::pair<int, int>;

class Session : public ::testing::Test {
protected:
  TForm1 *form = nullptr;
  std::vector<std::string> messages;

  void SetUp() override {
    ResetSession();
    Headless([this](const std::string &m) { messages.push_back(m); });
    form = new TForm1;
  }
  void TearDown() override {
    ResetSession();
    delete form;
    Hooks.message = nullptr;
    for (const std::string &t : temps) std::remove(t.c_str());
  }

  int H() const { return form->Height(); }
  // A right click at the client position of the stored point (x, y).
  void add(int x, int y) { form->MouseDown(mbRight, x, H() - y); }
  void add(const std::vector<XY> &pts) {
    for (auto [x, y] : pts) add(x, y);
  }
  // Points put straight into the table, as point input makes them, for
  // coordinates no click can reach.
  void setPoints(const std::vector<XY> &pts) {
    for (auto [x, y] : pts) {
      ++PointCount;
      Points[PointCount] = NewPoint(x, y, PointCount);
    }
  }
  void menu(const std::string &caption) { form->MainMenu1->Find(caption)->Click(); }
  // No demonstration, then every one in the table.
  static std::vector<const Demonstration *> DemonstrationsAndNone() {
    std::vector<const Demonstration *> all{nullptr};
    for (const Demonstration &d : Demonstrations) all.push_back(&d);
    return all;
  }
  // A demonstration's menu command, by its row.
  void start(const Demonstration &d) { form->ItemOf(d)->Click(); }
  TButton *button(int n) {
    TButton *b[] = {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5};
    return b[n - 1];
  }
  // A press as a user could make it: only on a visible, enabled button.
  bool press(int n) {
    TButton *b = button(n);
    if (!form->Panel1->Visible() || !b->Visible() || !b->Enabled()) return false;
    b->Click();
    return true;
  }
  std::string caption() const { return form->Panel2->Caption(); }
  // What a demonstration's start gives a step button.
  struct ButtonLayout {
    int n;
    const char *caption;
    int left, width;
    bool enabled;
  };
  void expectLayout(const std::vector<ButtonLayout> &layout) {
    for (const ButtonLayout &b : layout) {
      EXPECT_EQ(button(b.n)->Caption(), b.caption);
      EXPECT_EQ(button(b.n)->Left(), b.left);
      EXPECT_EQ(button(b.n)->Width(), b.width);
      EXPECT_EQ(button(b.n)->Enabled(), b.enabled);
      EXPECT_TRUE(button(b.n)->Visible());
    }
  }
  TColor pixel(int x, int y) const { return form->Canvas->Pixel(x, y); }
  // The pixel under the stored point (x, y).
  TColor pixelAt(int x, int y) const { return pixel(x, form->Height() - y); }

  // Loads text as a point file through Points > File.
  void load(const std::string &text) {
    const std::string path = tempFile(text);
    Hooks.answer = path;
    menu("File");
    std::remove(path.c_str());
  }
  // A point file in the temp folder, removed when the test ends.
  std::string tempFile(const std::string &text) {
    static int n = 0;
    const std::string path = "/tmp/kolmar-test-" + std::to_string(getpid()) + "-" +
                             std::to_string(++n) + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    temps.push_back(path);
    return path;
  }
  std::vector<std::string> temps;
  std::vector<XY> stored() const {
    std::vector<XY> v;
    for (int i = 1; i <= PointCount; ++i) v.push_back({Points[i]->x, Points[i]->y});
    return v;
  }
  // Every pixel of the client area.
  std::vector<TColor> pixels() const {
    std::vector<TColor> v;
    for (int y = 0; y < form->Canvas->Height(); ++y)
      for (int x = 0; x < form->Canvas->Width(); ++x) v.push_back(pixel(x, y));
    return v;
  }
  // The observable state and every pixel of one moment, to compare with another.
  struct Snapshot {
    nlohmann::json state;
    std::vector<TColor> pixels;
    bool operator==(const Snapshot &o) const { return state == o.state && pixels == o.pixels; }
    friend void PrintTo(const Snapshot &s, std::ostream *os) {
      size_t lit = 0;
      for (TColor c : s.pixels) lit += c != clAqua;
      *os << s.state.dump() << " and " << lit << " pixels not aqua";
    }
  };
  Snapshot snap() const { return {nlohmann::json::parse(StateJson(form)), pixels()}; }
};
