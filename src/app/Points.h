// The point set's undo history and the random points: Ctrl+Z and Random….
#pragma once

#include "geometry/UnitDop.h"

#include <cstdint>
#include <vector>

// The point set as it is now (or as given) goes onto the undo history,
// before a change.
void RememberPoints();
void RememberPoints(const std::vector<m_point> &set);
// True while Ctrl+Z has a point set to go back to.
bool CanUndoPoints();
// An empty undo history, and Random… unseeded.
void ResetPoints();
// SplitMix64: the one generator of random points and exercise sets, mapped
// to ranges here alone, so that a seed gives the same points everywhere.
struct RandomStream {
  std::uint64_t state = 0;
  std::uint64_t next();
  // A whole number from lo to hi, each as likely.
  int uniform(int lo, int hi);
};
// Fixes the random points that follow.
void SeedRandom(std::uint64_t seed);
// A whole number from lo to hi from the same stream (seeded from the clock
// when nothing fixed it).
int RandomNumber(int lo, int hi);
