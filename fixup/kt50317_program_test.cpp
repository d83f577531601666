// kt50317 run as an administrator runs it: in a folder holding KT50317.bnd,
// against a database made by the fixture tool, as a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Single quotes keep the shell from splitting or expanding the path, provided the path itself
// holds no single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct Outcome {
  std::string output;
  int exit_status;
};

// Runs a shell command and collects its standard output; standard error is not captured. The
// status is -1 when the pipe cannot be opened or the command did not exit normally, which no real
// exit status can equal.
Outcome run_command(const std::string& command) {
  Outcome outcome{{}, -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  // Reads to the end before pclose, so that the command can neither block on a full pipe nor lose
  // its reader while still writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

class Kt50317Program : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/kt50317_program_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    // The test program's main sets this variable before the tests run, unless the environment
    // already holds a value.
    programs_ = std::getenv("QMR_PROGRAM_DIR");
    fs::create_directory(base_ / "databases");
    fs::create_directory(base_ / "work");
    fs::copy_file(programs_ / "KT50317.bnd", base_ / "work" / "KT50317.bnd");
    // The stream is a temporary that closes at the end of the statement, so the fixture tool below
    // reads a complete file.
    std::ofstream(base_ / "catalog.txt") << "# two servers and a mapping the fix replaces\n"
                                            "server KOR1 ZEL/KOR 4.0 SQLZELKOR000013240\n"
                                            "server ORA1 ORACLE 8\n"
                                            "mapping SQLZELKOR000013240\n";
    const Outcome made = run_command(quoted(ZEL_FIXTURE_TOOL) + " create " +
                                     quoted(base_ / "databases") + " TESTDB " +
                                     quoted(base_ / "catalog.txt"));
    ASSERT_EQ(made.exit_status, 0) << made.output;
  }
  void TearDown() override { fs::remove_all(base_); }

  Outcome kt50317(const std::string& arguments) {
    // The program looks for its bind file in the current folder, hence the cd. ZEL_DB_DIR is set
    // for this one process only.
    return run_command("cd " + quoted(base_ / "work") + " && ZEL_DB_DIR=" +
                       quoted(base_ / "databases") + " " + quoted(programs_ / "kt50317") + " " +
                       arguments);
  }

  fs::path base_;
  fs::path programs_;
};

TEST_F(Kt50317Program, CleanRunExitsZero) {
  const std::string dots(18, '.');
  const Outcome run = kt50317("TESTDB");
  // The catalog holds one mapping, yet 18 dots are expected twice: progress follows the entries of
  // kMappings, not the rows found.
  EXPECT_EQ(run.output,
            "Database fixup for PTF KT50317 in progress\n"
            "\n Finished REORG-1\n"
            "\nStart correcting function mappings\n" +
                dots +
                "\nDone dropping function mappings\n"
                "\nAbout to do RUD2 function mapping add" +
                dots +
                "\nDone correcting function mappings\n"
                "\n Finished REORG-3\n"
                "\nDatabase fixup for PTF KT50317 has completed successfully.\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(fs::is_regular_file(base_ / "work" / "KT50317.msg"));
}

TEST_F(Kt50317Program, FailuresExitWithTheLowByteOfTheResult) {
  const struct {
    const char* arguments;
    int exit_status;
    bool remove_bind_file;
  } cases[] = {
      {"TESTDB123", 255, false},  // -1
      {"", 255, false},           // -1
      {"TESTDB", 16, true},       // -2032, the bind file is missing
  };
  for (const auto& c : cases) {
    // The case that removes the bind file stays last, since the folder is shared by all cases and
    // later ones would fail at the bind. Its result -2032 leaves 16 as the low byte.
    if (c.remove_bind_file) fs::remove(base_ / "work" / "KT50317.bnd");
    const Outcome run = kt50317(c.arguments);
    EXPECT_EQ(run.exit_status, c.exit_status) << c.arguments;
    EXPECT_TRUE(run.output.ends_with(
        "\nDatabase fixup for PTF KT50317 failed.\n"
        "\n*** WARNING: RECOVER DATABASE BEFORE DOING ANYTHING ELSE ***\n"))
        << run.output;
  }
}

}  // namespace
