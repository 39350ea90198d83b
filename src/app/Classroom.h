// What a teacher drives a demonstration with: its history for a step back
// and Home, autoplay and the session's clock.
#pragma once

#include "app/Code.h"
#include "demos/Demos.h"
#include "geometry/UnitDop.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StepLayout;

// Forgets the running demonstration's history, stops autoplay at 1 s and
// sets the session's clock to 0.
void ResetClassroom();
void StopAutoplay();
// The session's clock, in milliseconds since its start.
long long SessionClock();
bool AutoplayOn();
// Every demonstration's start and every press of its buttons are recorded,
// so that a step back can replay the demonstration up to the step before.
void RecordEntry(const StepLayout &layout);
void RecordPress(int button);
void RecordExit();
// The steps the running demonstration has run, and whether it is being
// played again (a replay asks no question).
size_t StepsRun();
bool Replaying();
// The running demonstration's run to its end, found by a trial run that
// leaves the session as it is: the presses made so far, then its next step
// pressed until the hull is built (Exit not counted); which presses are
// key steps. Null while none runs (or while a trial or replay runs).
struct RunAhead {
  std::vector<int> presses; // the buttons, in order
  std::vector<int> keySteps; // 1 to presses.size()
};
const RunAhead *TimelineRun();
// The buttons a run of that demonstration presses on these points at this
// window height, from its menu command up to `presses` presses, tried
// without changing the session; nothing when it does not start.
std::optional<std::vector<int>> TrialRun(const std::vector<m_point> &points, int height, const StepLayout &layout,
                                         size_t presses);
// The timeline's words: "Step 5 of 24", or with the total hidden "Step 5".
std::string TimelineText(bool total);
// A repaint of the window: a replay draws only from the last one on.
void CountRepaint();
// The point set at the running demonstration's menu command; null while none runs.
const std::vector<m_point> *DemonstrationPoints();

// A window with a program state of its own, for runs the session does not
// see (Compare's copies, the plot's counting runs): within In, Form1 is its
// window, the program's state its own (the session's set aside and put back
// after), nothing is recorded for a step back, and no back end shows
// it. Its window is made at the first In, at that height; a blind one draws
// nothing.
class TForm1;
class SideSession {
public:
  SideSession(int height, bool blind);
  ~SideSession();
  SideSession(const SideSession &) = delete;
  SideSession &operator=(const SideSession &) = delete;
  void In(const std::function<void(TForm1 &)> &fn);
  TForm1 *Form() const { return form_.get(); }

private:
  int height_;
  bool blind_;
  std::unique_ptr<TForm1> form_;
  std::optional<StateAside> state_;
  CodeState code_{};
};
