// One QGuiApplication for the report tests (fonts and painting), on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>

namespace {

int argc = 1;
char name[] = "test_report";
char* argv[] = {name, nullptr};

class QtGuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        QLocale::setDefault(QLocale::c());
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment);

}  // namespace
