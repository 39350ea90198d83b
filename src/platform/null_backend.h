// The back end of a run with no window: the core draws into its canvas and
// nothing else shows; a picture is the canvas written as PNG (a shot too,
// there being no widgets). Core tests, handouts' plans and the core-only
// script runner use it.
#pragma once

void UseNullBackend();
// That back end, to put in front for a while.
class TBackend;
TBackend &TheNullBackend();
