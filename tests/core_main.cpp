// The core's tests: no toolkit, the null back end with a script's in front.
#include "fixture.h"
#include "platform/null_backend.h"

int main(int argc, char **argv) {
  UseNullBackend();
  Headless(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
