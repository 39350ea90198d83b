// What a teacher drives a demonstration with: its history for a step back
// and Home, autoplay and the session's clock.
#pragma once

#include "geometry/UnitDop.h"

#include <cstddef>
#include <vector>

struct StepLayout;

// Forgets the running demonstration's history, stops autoplay at 1 s and
// sets the session's clock to 0.
void ResetClassroom();
void StopAutoplay();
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
// The point set at the running demonstration's menu command; null while none runs.
const std::vector<m_point> *DemonstrationPoints();
