// Entry point of every test executable: gives each test the folders it may
// need as environment variables (baked in by the build) and runs the tests on
// Qt's offscreen platform unless a display platform was asked for.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QMR_PROGRAM_DIR", QMR_TEST_PROGRAM_DIR, 0);
  setenv("QMR_TEST_DATA", QMR_TEST_DATA_DIR, 0);
  setenv("QMR_CORPUS", QMR_TEST_CORPUS_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
