// A demonstration's start and end as the window shows them, and every press
// of its step buttons: an exercise's or practice's question first when it asks one, then the
// press recorded for a step back, then the step.
#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Exercise.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

void TForm1::PressStep(int button, void (*step)(TForm1 &)) {
  if (!Replaying() && (ExerciseAsks(button) || PracticeAsks(button))) return;
  RecordPress(button);
  // what the step alone costs: practice's question and the rest are not counted
  const long long orientation = OrientationTests, compare = SortComparisons;
  step(*this);
  if (RoomView && Panel1->Visible()) Repaint(); // the room view draws each step whole, its focus over it
  CountPress(OrientationTests - orientation, SortComparisons - compare);
  if (!Replaying()) ExerciseStepped();
}

void TForm1::ShowSteps(const StepLayout &layout) {
  RecordEntry(layout);
  StartCode();
  Panel3->Hide();
  for (TButton *b : {Button1, Button2, Button3, Button4, Button5}) b->Hide();
  for (const StepButton &s : layout.buttons) {
    TButton *b = StepButtonNo(s.button);
    b->OnClick = [this, step = s.step, n = s.button](TObject *) { PressStep(n, step); };
    b->SetCaption(Tr(s.caption));
    ButtonKeys[s.button] = s.caption;
    b->SetLeft(s.left);
    b->SetWidth(s.width);
    b->SetEnabled(s.button == 1 || s.button == layout.exit);
    b->Show();
  }
  Panel1->SetTop(Height() - 66);
  Panel1->Show();
  Panel2->SetTop(Height() - 91);
  Panel2->Show();
}

void TForm1::EndDemonstration() {
  RecordExit();
  Panel1->Hide();
  ReleasePoints();
  PointCount = 0;
  Repaint();
  Panel2->Hide();
  Say(nullptr);
  Panel3->Show();
  Canvas->Pen.Color = clBlack;
  Canvas->Brush.Color = clWhite;
  Hint("hint.exit"); // and how to run the next algorithm on the same points
  AddHint("hint.undo");
}
