// Puts the shared state back to its values at start, for tests and benchmarks.
#pragma once

#include "app/UnitKolmar.h"
#include "demos/Demos.h"

// Releases everything the shared state owns and puts it back to its values
// at start.
inline void ResetSharedState() {
  ReleaseRing();
  ReleasePoints();
  for (int i = 1; i <= MaxPoints; ++i) {
    delete Vecs[i];
    Vecs[i] = nullptr;
  }
  delete Tmp1;
  delete Tmp2;
  delete Tmp3;
  Tmp1 = Tmp2 = Tmp3 = nullptr;
  PointCount = 0;
  for (auto &row : Lines)
    for (auto &m : row) m = TMark{};
  for (auto &row : Vectors)
    for (auto &m : row) m = TMark{};
  GrahamMode = JarvisMode = FastMode = HullDone = false;
  BaseIndex = CurVertex = PrevVertex = NextVertex = ScanIdx = 0;
  BaseChosen = FanBuilt = Renumbered = FanShown = FirstTriple = LeftTurnMade = false;
  LastHelpRequest.reset();
  TOpenDialog::NextAnswer.reset();
}
