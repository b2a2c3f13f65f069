// Window tests need a QApplication before any widget exists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VT_TEST_FONT_DIR
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", VT_TEST_FONT_DIR);
#endif
  QApplication app(argc, argv);
  // Sizes are measured in one font everywhere: the one the offscreen platform
  // picks on Linux. Under Wine it would pick a larger one.
  QApplication::setFont(QFont("DejaVu Sans", 9));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
