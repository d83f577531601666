/*
 * Tests how the path reaches the opener and how failures to start are reported. The fixture
 * installs a launcher that only records what it was asked to run, so no viewer opens. The last
 * test uses the real QProcess launcher with harmless commands instead.
 */
#include "platform/textviewer/text_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace textviewer {
namespace {

class RecordingLauncher : public ProcessLauncher {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     std::string* error) override {
    // Recorded before the outcome is decided, so a failed start can be inspected too.
    program_ = program;
    arguments_ = arguments;
    if (!fail_) return true;
    *error = "No such file or directory";
    return false;
  }
  std::string program_;
  std::vector<std::string> arguments_;
  bool fail_ = false;
};

class TextViewerTest : public testing::Test {
 protected:
  void SetUp() override { SetProcessLauncher(&launcher_); }
  // launcher_ dies with the fixture, so the global pointer to it must be cleared first.
  void TearDown() override { SetProcessLauncher(nullptr); }
  RecordingLauncher launcher_;
};

TEST_F(TextViewerTest, OpensTheFileAsOneAbsoluteArgument) {
  const std::string cwd = QDir::currentPath().toStdString();
  const struct {
    const char* path;
    std::string expected;
  } cases[] = {
      {"/tmp/out.use", "/tmp/out.use"},
      {"out.use", cwd + "/out.use"},
      {"-x.use", cwd + "/-x.use"},  // never read as an option
      {"my file; rm -rf $(x).use", cwd + "/my file; rm -rf $(x).use"},
  };
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(ShowTextFile(c.path, &error)) << c.path;
    EXPECT_EQ(launcher_.program_, "xdg-open");
    // Comparing the whole vector shows that blanks, semicolons and the "$(x)" text stay inside a
    // single argument.
    EXPECT_EQ(launcher_.arguments_, std::vector<std::string>{c.expected}) << c.path;
  }
}

TEST_F(TextViewerTest, ReportsWhenTheViewerCannotStart) {
  launcher_.fail_ = true;
  std::string error;
  EXPECT_FALSE(ShowTextFile("/tmp/out.use", &error));
  EXPECT_EQ(error, "No such file or directory");

  // Cleared so that an empty program name afterwards proves the launcher was not called for the
  // empty path.
  launcher_.program_.clear();
  EXPECT_FALSE(ShowTextFile("", &error));
  EXPECT_EQ(error, "no file name given");
  EXPECT_EQ(launcher_.program_, "");  // nothing was started
}

TEST(QtProcessLauncher, StartsAProgramWithoutAShellAndReportsAMissingOne) {
  SetProcessLauncher(nullptr);
  std::string error;
  // A shell would act on these texts; here they are plain arguments, which /bin/true ignores.
  EXPECT_TRUE(Launcher().StartDetached("/bin/true", {"$(false)", ";", "|"}, &error)) << error;
  EXPECT_FALSE(Launcher().StartDetached("/nonexistent/xdg-open", {"/tmp/x"}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace textviewer
