// The user font from the settings store as the windows get it.
#include "mapper/shell/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mapper/shell/main_frame.h"
#include "mapper/shell/shell_test_support.h"

namespace {

class Fonts : public testing::Test {
 protected:
  // Fonts and widgets need a QApplication, so it must exist before a test body runs.
  void SetUp() override { shelltest::EnsureApplication(); }
  // m_Font and m_DefaultFont are globals that outlive a test, so the reload is what makes them
  // match these keys.
  void Store(const std::vector<std::pair<std::string, std::string>>& keys) {
    shelltest::UseSettingsFolder(dir_.path(), keys);
    glbl_LoadFontSettings();
  }
  QTemporaryDir dir_;
};

TEST_F(Fonts, NoStoredFontLeavesTheDesignFonts) {
  Store({});
  EXPECT_FALSE(m_Font.has_value());
  QWidget form;
  auto* button = new QPushButton("OK", &form);
  QFont design = button->font();
  // Gives the button a size of its own, so any font applied by mistake would show as a change from
  // 21.
  design.setPointSize(21);
  button->setFont(design);
  glbl_ApplyFont(&form);
  EXPECT_EQ(button->font().pointSize(), 21);
}

TEST_F(Fonts, AStoredFontReachesTheFormAndEveryControl) {
  // "True" and "-1" are two spellings that must both read as true.
  Store({{"Name", "DejaVu Serif"}, {"Size", "13.5"}, {"Bold", "True"}, {"Italic", "-1"}});
  ASSERT_TRUE(m_Font.has_value());
  EXPECT_EQ(*m_Font, (UserFont{"DejaVu Serif", 13.5, true, true}));
  QWidget form;
  auto* label = new QLabel("Name:", &form);
  glbl_ApplyFont(&form);
  for (QWidget* w : {&form, static_cast<QWidget*>(label)}) {
    EXPECT_EQ(w->font().family().toStdString(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 13.5);
    EXPECT_TRUE(w->font().bold());
    EXPECT_TRUE(w->font().italic());
  }
}

TEST_F(Fonts, MalformedValuesKeepTheDefaultsAndNeverStopStartUp) {
  // Only the name is usable here; size, bold and italic must each fall back on their own without
  // discarding the name.
  Store({{"Name", "DejaVu Sans"}, {"Size", "huge"}, {"Bold", "maybe"}, {"Italic", ""}});
  ASSERT_TRUE(m_Font.has_value());
  EXPECT_EQ(m_Font->name, "DejaVu Sans");
  EXPECT_DOUBLE_EQ(m_Font->pointSize, m_DefaultFont.pointSize);
  EXPECT_EQ(m_Font->bold, m_DefaultFont.bold);
  EXPECT_EQ(m_Font->italic, m_DefaultFont.italic);

  // Declared before the frame, so the scripted dialogs are in place while it is built and outlive
  // it.
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService scope(dialogs);
  QTemporaryDir program;
  MainFrame frame(program.path().toStdString());  // reads the same settings
  EXPECT_EQ(frame.font().family().toStdString(), "DejaVu Sans");
}

TEST_F(Fonts, ABoldUserFontLeavesTheStatusTextRegular) {
  // Store is not used here: the frame has to load the settings itself while it is constructed.
  shelltest::UseSettingsFolder(dir_.path(), {{"Name", "DejaVu Sans"}, {"Bold", "1"}});
  dlg::ScriptedDialogs dialogs;
  dlg::ScopedDialogService scope(dialogs);
  QTemporaryDir program;
  MainFrame frame(program.path().toStdString());
  EXPECT_TRUE(frame.font().bold());
  EXPECT_FALSE(frame.infoLabel()->font().bold());
}

}  // namespace
