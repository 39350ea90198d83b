// What a press costs: whole demonstrations on 50 points, every press followed
// by a repaint, and the worst repaint against the bare fill of the client area.
#include "../tests/reset.h"
#include "app/Compare.h"
#include "app/Plot.h"
#include "platform/qt/vcl_qt.h"

#include <QApplication>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

TForm1 *form;

void fiftyPoints(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(20, 610), y(20, 330);
  while (PointCount < 50) form->MouseDown(mbRight, x(rng), y(rng));
}

TButton *nextStep() { return form->NextStepButton(); }

// With `scale` above 1, a surface at that scale is shown beside the 1x one,
// as on a projector or a high-density screen: every call is drawn on both.
void pressThrough(benchmark::State &state, const Demonstration *d, double scale) {
  form->Canvas->ShowScale(scale);
  double total = 0, worst = 0;
  long presses = 0;
  std::vector<double> all;
  unsigned seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetSession();
    fiftyPoints(++seed);
    form->ItemOf(*d)->Click();
    state.ResumeTiming();
    while (TButton *b = nextStep()) {
      const auto t0 = std::chrono::steady_clock::now();
      b->Click();
      form->Repaint();
      benchmark::DoNotOptimize(form->Canvas->ShownBits()); // as the window shows it
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      total += us;
      worst = std::max(worst, us);
      all.push_back(us);
      ++presses;
    }
    state.PauseTiming();
    form->StepButtonNo(RunningLayout()->exit)->Click();
    state.ResumeTiming();
  }
  state.counters["presses"] = double(presses) / double(state.iterations());
  state.counters["us_per_press"] = total / double(presses);
  state.counters["worst_press_us"] = worst;
  std::sort(all.begin(), all.end());
  state.counters["p99_press_us"] = all[all.size() * 99 / 100];
  form->Canvas->ShowScale(1);
}


// 50 points on a circle, the Jarvis walk finished: every hull edge and the
// last fan on the screen at once, the most a demonstration draws.
void worstPicture() {
  ResetSession();
  for (int i = 0; i < 50; ++i) {
    const double a = 2 * 3.14159265358979 * i / 50;
    form->MouseDown(mbRight, 314 + int(150 * std::cos(a)), 175 + int(150 * std::sin(a)));
  }
  form->MainMenu1->Find("Jarvis")->Click();
  while (TButton *b = nextStep()) b->Click();
}

void BM_WorstRepaint(benchmark::State &state) {
  worstPicture();
  int lines = 0, arrows = 0;
  for (int a = 1; a <= 50; ++a)
    for (int b = 1; b <= 50; ++b) {
      lines += Lines[a][b].exist;
      arrows += Vectors[a][b].exist;
    }
  const int fills = 2000;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < fills; ++i) form->Canvas->FillAll(form->Color());
  const double fill =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / fills;
  double total = 0;
  for (auto _ : state) {
    const auto r0 = std::chrono::steady_clock::now();
    form->Repaint();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - r0).count();
  }
  const double repaint = total / double(state.iterations());
  state.counters["segments"] = lines;
  state.counters["arrows"] = arrows;
  state.counters["repaint_us"] = repaint;
  state.counters["bare_fill_us"] = fill;
  state.counters["ratio"] = repaint / fill;
  form->Button4->Click();
}

BENCHMARK(BM_WorstRepaint)->Unit(benchmark::kMicrosecond);

// The worst picture drawn again whole at a scale, as when the factor changes.
void BM_Replay(benchmark::State &state) {
  worstPicture();
  const double scale = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(form->Canvas->DrawAt(scale).pixels.data());
  form->Button4->Click();
}

BENCHMARK(BM_Replay)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

// The worst picture repainted with a surface at a scale shown, as the
// window shows it: the 1x drawing, then the shown one cleared and drawn again.
void BM_ShownRepaint(benchmark::State &state) {
  worstPicture();
  form->Canvas->ShowScale(double(state.range(0)));
  for (auto _ : state) {
    form->Repaint();
    benchmark::DoNotOptimize(form->Canvas->ShownBits());
  }
  form->Canvas->ShowScale(1);
  form->Button4->Click();
}

BENCHMARK(BM_ShownRepaint)->Arg(3)->Unit(benchmark::kMicrosecond);

// A tick of Compare on 50 points, every demonstration pressed once and the
// surface made again as the window shows it, from the first tick to the last.
void BM_CompareTick(benchmark::State &state) {
  double total = 0, worst = 0;
  long ticks = 0;
  unsigned seed = 100;
  for (auto _ : state) {
    state.PauseTiming();
    ResetSession();
    fiftyPoints(++seed);
    form->Compare1->Click();
    form->KeyDown("1");
    state.ResumeTiming();
    while (form->NextStepButton()) {
      const auto t0 = std::chrono::steady_clock::now();
      form->CompareTick();
      benchmark::DoNotOptimize(CompareSurface(1).pixels.data());
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      total += us;
      worst = std::max(worst, us);
      ++ticks;
    }
    state.PauseTiming();
    form->EndCompare();
    state.ResumeTiming();
  }
  state.counters["ticks"] = double(ticks) / double(state.iterations());
  state.counters["us_per_tick"] = total / double(ticks);
  state.counters["worst_tick_us"] = worst;
  state.counters["budget_us"] = 1000.0 * double(Demonstrations.size());
}

BENCHMARK(BM_CompareTick)->Unit(benchmark::kMillisecond);

// The plot from nothing: every demonstration run alone on every family's set
// of every size (on the null back end, drawing nothing), then drawn at 1x.
void BM_Plot(benchmark::State &state) {
  size_t rows = PlotRows().size(); // the drawing's own, made once
  for (auto _ : state) {
    const std::vector<PlotRow> all = MakePlotRows();
    rows = all.size();
    benchmark::DoNotOptimize(DrawPlot(628, 319, 1, std::nullopt).pixels.data());
  }
  state.counters["runs"] = double(rows);
}

BENCHMARK(BM_Plot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  UseQtBackend();
  Headless(nullptr);
  form = new TForm1;
  // every demonstration in the table, at 1x and with a 3x surface shown
  for (double scale : {1.0, 3.0})
    for (const Demonstration &d : Demonstrations)
      benchmark::RegisterBenchmark((std::string("BM_") + d.name + (scale > 1 ? "_3x" : "")).c_str(), pressThrough, &d,
                                   scale)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetSession();
  delete form;
  return 0;
}
