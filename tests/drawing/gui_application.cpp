// One QGuiApplication for the drawing tests (fonts need it), on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

int argc = 1;
char name[] = "test_drawing";
char* argv[] = {name, nullptr};

class GuiApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete application; }
    QGuiApplication* application = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

}  // namespace
