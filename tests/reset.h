// Puts the whole program back to its state at start, for tests and benchmarks.
#pragma once

#include "app/UnitKolmar.h"
#include "demos/Demos.h"

inline void ResetSession() { ResetProgram(); }
