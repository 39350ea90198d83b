// Andrew's monotone chain: the points sorted by x, then y, and numbered in
// that order; then one chain of point numbers, kept as a stack: the lower
// chain from point 1 to point n, and on top of it the upper chain from n
// back to 1.
#pragma once

#include "demos/Demos.h"

#include <array>

extern bool MonotoneMode;                        // true while it runs
extern bool SortedByX;                           // the sort has run
extern std::array<int, 2 * MaxPoints + 1> Chain; // Chain[1..ChainLen]: the chain's points in order
extern int ChainLen;
extern int ChainStart; // where the chain being built starts in Chain: 1 for
                       // the lower chain, the place of point n for the upper
extern int ChainNext;  // the point the next press looks at

// The chain's last point when the next press removes it (its last two
// points and ChainNext make no left turn), 0 when the press adds ChainNext;
// the chain's last two points and ChainNext as "a,b,c" while they make a
// triple (the chain being built has two points or more).
int ChainRemoval();
bool ChainHasTriple();
std::string ChainTriple();
