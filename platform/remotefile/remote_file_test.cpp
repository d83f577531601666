/*
 * Tests the loader with the real shared library, found in the folder named by QMR_PROGRAM_DIR.
 * Scripted dialogs answer the library's requests, so the tests also show that the loaded library
 * uses the dialog service installed here. Setting the folder drops earlier bindings, which makes
 * each fixture test load the library anew.
 */
#include "platform/remotefile/remote_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dialogs/scripted_dialogs.h"

namespace remotefile {
namespace {

class LoaderTest : public testing::Test {
 protected:
  LoaderTest() : use_(dialogs_) { SetLibraryFolder(std::getenv("QMR_PROGRAM_DIR")); }
  // Goes back to the default folder, so that no later test inherits this one.
  ~LoaderTest() override { SetLibraryFolder(""); }
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService use_;
};

TEST_F(LoaderTest, BindsTheLibraryFromTheProgramFolderAndRunsItsDialogs) {
  EXPECT_EQ(HLCPreload(), kOk);

  dialogs_.ChooseFile("/data/a.dbd").CancelFile();
  std::string path = "stale";
  EXPECT_EQ(HLCGetOpenFileName(path, "Load DBD File", "HSK DBD's (*.dbd)|*.dbd|All Files (*.*)|*.*"),
            kOk);
  EXPECT_EQ(path, "/data/a.dbd");
  // Takes the second queued reply, the cancel; the path from the first call must not survive it.
  EXPECT_NE(HLCGetOpenFileName(path, "Load DBD File", ""), kOk);
  EXPECT_EQ(path, "");
  EXPECT_EQ(dialogs_.fileDialogs()[0].request.filter, "HSK DBD's (*.dbd);;All Files (*)");

  dialogs_.ChooseFile("/out/x.use");
  int remote = 5;
  EXPECT_EQ(HLCGetSaveFileName(path, "Generate USE Statements",
                               "USE Statements (*.use)|*.use|All Files (*.*)|*.*", kSaveFlags,
                               remote),
            kOk);
  EXPECT_EQ(path, "/out/x.use");
  EXPECT_EQ(remote, 0);

  dialogs_.AnswerBox(dlg::Answer::OK);
  EXPECT_NE(HLCPutFile(path), kOk);
  // The single box comes from HLCPutFile; the earlier dialogs raised none.
  EXPECT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.errors().empty());
}

TEST_F(LoaderTest, AMissingLibraryIsToldAndNothingIsChosen) {
  SetLibraryFolder("/nonexistent");
  // Two answers are needed because a failed load is not remembered: both calls below try it and
  // raise a box.
  dialogs_.AnswerBox(dlg::Answer::OK).AnswerBox(dlg::Answer::OK);
  EXPECT_EQ(HLCPreload(), kNotLoaded);
  std::string path = "stale";
  EXPECT_EQ(HLCGetOpenFileName(path, "Import File", ""), kNotLoaded);
  EXPECT_EQ(path, "");
  ASSERT_EQ(dialogs_.boxes().size(), 2u);
  EXPECT_NE(dialogs_.boxes()[0].text.find("/nonexistent/libQMRFTP32.so cannot be used"),
            std::string::npos);
  EXPECT_TRUE(dialogs_.fileDialogs().empty());
}

TEST(LibraryFolder, DefaultsToTheProgramsOwnFolder) {
  SetLibraryFolder("");
  const std::string folder = LibraryFolder();
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name would be
  // compared.
  EXPECT_EQ(folder.substr(folder.rfind('/') + 1), "tests");  // where this test runs from
}

}  // namespace
}  // namespace remotefile
