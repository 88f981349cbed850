// GoogleTest entry for widget tests: widgets need a QApplication, and the
// offscreen platform gives one without a display.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Also when ctest runs the binary to list its tests, with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
