// The command line of the program folder tool: help and wrong arguments write nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(ProgramFolderToolTest, HelpAndWrongArgumentsCreateNoFolder) {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_tools";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const struct {
        QStringList arguments;
        int exitCode;
        const char* out;  // start of stdout; empty: no stdout
        const char* err;  // part of stderr; empty: no stderr
    } cases[] = {
        {{"--help"}, 0, "kullanım: dorvek-make-program-folder", ""},
        {{"-h"}, 0, "kullanım: dorvek-make-program-folder", ""},
        {{"--forse", "Dorvek"}, 2, "", "bilinmeyen seçenek: --forse\nkullanım:"},
        {{"Dorvek", "--help"}, 0, "kullanım:", ""},
        {{"Dorvek", "Baska"}, 2, "", "fazla bağımsız değişken: Baska\nkullanım:"},
        {{}, 2, "", "program klasörü verilmedi\nkullanım:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.start(QStringLiteral(DORVEK_PROGRAM_FOLDER_COMMAND), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(*c.out ? out.startsWith(QString::fromUtf8(c.out)) : out.isEmpty())
            << out.toStdString();
        EXPECT_TRUE(*c.err ? err.contains(QString::fromUtf8(c.err)) : err.isEmpty())
            << err.toStdString();
        EXPECT_TRUE(QDir(work.path()).isEmpty()) << "the tool wrote into the working folder";
    }
}

}  // namespace
