// One QApplication for every test of the windows, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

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

// The process ends right after the tests: Qt Multimedia's threads may otherwise hold the exit
// up in the destruction of its statics.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
