/*
 * Calls the library's C functions directly, linked in rather than loaded by name, with scripted
 * dialogs in place of real ones. Each test queues the user's replies first, makes the call, then
 * checks the result code, the buffer and the requests or boxes that were recorded. The cases cover
 * filter conversion, flag bits, the limits of the path buffer and refused arguments.
 */
#include "platform/remotefile/qmrftp32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dialogs/scripted_dialogs.h"

namespace {

// Labels and patterns alternate, separated by bars.
const char kImportFilter[] = "COBOL Copybooks (*.fd)|*.fd|All Files (*.*)|*.*";

class LibraryTest : public testing::Test {
 protected:
  // Members are built in declaration order, so dialogs_ exists before use_ installs it and
  // outlives use_ at teardown.
  LibraryTest() : use_(dialogs_) { std::memset(buffer_, 0, sizeof buffer_); }
  dlg::ScriptedDialogs dialogs_;
  dlg::ScopedDialogService use_;
  char buffer_[256];
};

TEST_F(LibraryTest, OpenDialogIsTheProgramsFileDialog) {
  dialogs_.ChooseFile("/data/cust.fd");
  EXPECT_EQ(HLCGetOpenFileName(buffer_, 255, "Import File", kImportFilter,
                               std::strlen(kImportFilter), 4100),
            kHlcOk);
  EXPECT_STREQ(buffer_, "/data/cust.fd");
  ASSERT_EQ(dialogs_.fileDialogs().size(), 1u);
  const auto& shown = dialogs_.fileDialogs()[0];
  EXPECT_FALSE(shown.save);
  EXPECT_EQ(shown.request.title, "Import File");
  // The label already carries its pattern, so the separate pattern is dropped, and "*.*" becomes
  // "*".
  EXPECT_EQ(shown.request.filter, "COBOL Copybooks (*.fd);;All Files (*)");
  EXPECT_TRUE(shown.request.mustExist);
}

TEST_F(LibraryTest, SaveDialogNeverChoosesAHostTarget) {
  dialogs_.ChooseFile("/out/script.use");
  // Starts nonzero so that the 0 checked below must have been written by the call.
  std::int16_t remote = 7;
  // 17 is the full length of the filter text; flags 6 are 0x0002 (ask before overwriting) plus
  // 0x0004.
  EXPECT_EQ(HLCGetSaveFileName(buffer_, 255, "Generate USE Statements", "USE (*.use)|*.use", 17, 6,
                               &remote),
            kHlcOk);
  EXPECT_EQ(remote, 0);
  EXPECT_STREQ(buffer_, "/out/script.use");
  EXPECT_TRUE(dialogs_.fileDialogs()[0].save);
  EXPECT_TRUE(dialogs_.fileDialogs()[0].request.confirmOverwrite);
  EXPECT_FALSE(dialogs_.fileDialogs()[0].request.mustExist);
}

TEST_F(LibraryTest, FilterIsReadOnlyUpToItsGivenLength) {
  dialogs_.CancelFile();
  // Only "Databases (*.mdb)|*.mdb" of the text counts.
  EXPECT_EQ(HLCGetOpenFileName(buffer_, 255, "t", "Databases (*.mdb)|*.mdb|All|*.*", 23, 4100),
            kHlcCancelled);
  // The cut falls after 23 characters, just before the second bar, so no "All" entry appears.
  EXPECT_EQ(dialogs_.fileDialogs()[0].request.filter, "Databases (*.mdb)");
}

TEST_F(LibraryTest, APathThatDoesNotFitIsRefusedNotCut) {
  const std::string longPath = "/" + std::string(300, 'a') + ".fd";
  // The path has 1 + 300 + 3 = 304 characters, which leads to a message box, so an answer is
  // queued along with the file.
  dialogs_.ChooseFile(longPath).AnswerBox(dlg::Answer::OK);
  std::strcpy(buffer_, "untouched");
  EXPECT_EQ(HLCGetOpenFileName(buffer_, 255, "Import File", "", 0, 4100), kHlcBufferTooSmall);
  EXPECT_STREQ(buffer_, "untouched");
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  // The message gives the usable length, 255 - 1, without the NUL.
  EXPECT_NE(dialogs_.boxes()[0].text.find("longer than 254 characters"), std::string::npos);

  // Exactly size - 1 characters still fit with their NUL.
  const std::string fits = "/" + std::string(253, 'b');
  // 1 + 253 = 254 characters plus the NUL fill the stated 255 bytes exactly.
  dialogs_.ChooseFile(fits);
  EXPECT_EQ(HLCGetOpenFileName(buffer_, 255, "Import File", "", 0, 4100), kHlcOk);
  EXPECT_EQ(std::string(buffer_), fits);
}

TEST_F(LibraryTest, BadArgumentsShowNothing) {
  // A null buffer, a zero size and a negative filter length are each refused before a dialog is
  // requested.
  EXPECT_EQ(HLCGetOpenFileName(nullptr, 255, "t", "", 0, 0), kHlcBadArguments);
  EXPECT_EQ(HLCGetOpenFileName(buffer_, 0, "t", "", 0, 0), kHlcBadArguments);
  EXPECT_EQ(HLCGetSaveFileName(buffer_, 255, "t", "", -1, 0, nullptr), kHlcBadArguments);
  EXPECT_TRUE(dialogs_.fileDialogs().empty());
}

TEST_F(LibraryTest, HostTransferIsReportedAsNotAvailable) {
  EXPECT_EQ(HLCPreload(), kHlcOk);
  dialogs_.AnswerBox(dlg::Answer::OK);
  EXPECT_EQ(HLCPutFile("/out/script.use"), kHlcNotAvailable);
  ASSERT_EQ(dialogs_.boxes().size(), 1u);
  EXPECT_EQ(dialogs_.boxes()[0].text,
            "Transfer to the host is not available; /out/script.use stays a local file.");
}

}  // namespace
