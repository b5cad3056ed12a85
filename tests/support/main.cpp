// Test main: runs GoogleTest inside a QApplication; with no display it selects
// Qt's offscreen platform so the suites run on a headless machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "TestSeams.h"
#include "TestSupport.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // message boxes answered, beeps counted, Windows timers fired by the tests
    TestSeams::Install();
    TestSupport::Setup();
    int rc = RUN_ALL_TESTS();
    TestSupport::Teardown();
    return rc;
}
