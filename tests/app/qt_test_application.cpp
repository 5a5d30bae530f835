// One QApplication for every test of the windows, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

int argc = 1;
char name[] = "test_app";
char* argv[] = {name, nullptr};

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    // The application is never destroyed: Qt Multimedia's sample loader is a static that may
    // still start its thread after the last test.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
