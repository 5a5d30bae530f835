/*
 * Tests the update check that runs at program exit. It covers the address rules, the release-name
 * and date-text rules and the reading of the publisher's page, then runs the whole check against a
 * plain-HTTP server on 127.0.0.1. The fixture points the page and download addresses at a
 * TestHttpServer it owns and scripts the answer to the question dialog. It then calls
 * CheckForUpdate and inspects the recorded dialog captions and messages, the requested paths and
 * the download folder. The server answers only while the event loop runs, so the check must keep
 * events flowing while it waits for a reply.
 */
#include "app/update_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "store/template_project.h"
#include "support/full_disk.h"
#include "support/scripted_messages.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A small HTTP/1.1 server on the loopback address: a fixed answer per path, every request's
// path recorded. It answers from the event loop that the download itself runs.
class TestHttpServer {
  public:
    // The default answer is a 200 with an empty body. The three-field brace form used by the tests
    // sets status, body and extra headers, and leaves silent false and dribbleMs at zero.
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray body;
        QByteArray extraHeaders;
        bool silent = false;  // accepts the request and never answers
        int dribbleMs = 0;    // sends the body one byte at a time, this far apart
    };

    TestHttpServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        // One newConnection signal can stand for several sockets, hence the loop that drains
        // nextPendingConnection. Each readyRead is connected with the socket as its context, so
        // the connection ends when the socket is deleted.
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Serve(socket); });
        });
    }

    QString Address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    QMap<QByteArray, Answer> answers;
    QList<QByteArray> requested;

  private:
    // A request can come in over several reads, so its bytes pile up per socket in pending_ until
    // the blank line ending the headers appears. The path is the second space-separated word of
    // the request line: "GET /surum.html HTTP/1.1" gives "/surum.html".
    void Serve(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray path = request.split(' ').value(1);
        // The path is recorded before the answer is chosen, so silent and unknown paths still show
        // up in requested.
        requested << path;
        const auto found = answers.constFind(path);
        // A path with no entry gets a 404 with an empty body.
        const Answer answer = found != answers.cend() ? *found : Answer{"404 Not Found", {}, {}};
        // A silent answer writes nothing and keeps the socket open, so only the client's timeout
        // or cancel ends the request.
        if (answer.silent) return;
        // Content-Length always carries the full body size, even when the body is dribbled, so the
        // client knows the total and keeps waiting for the rest.
        socket->write("HTTP/1.1 " + answer.status +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n" +
                      answer.extraHeaders + "Connection: close\r\n\r\n");
        if (answer.dribbleMs > 0) {
            // The timer is a child of the socket, so it is deleted with it. The lambda owns its
            // own copy of the body and a counter, and each tick writes the next single byte. For
            // example, 1000 bytes at 50 ms take 50 s. After the last byte the timer keeps firing
            // and writes nothing, and the socket is never closed from this side.
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket,
                             [socket, body = answer.body, sent = qsizetype(0)]() mutable {
                                 if (sent < body.size()) socket->write(body.mid(sent++, 1));
                             });
            timer->start(answer.dribbleMs);
            return;
        }
        socket->write(answer.body);
        // Called after the full body is written, so the client sees the whole body and then the
        // end of the connection.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    // Buffered request bytes per socket; entries are never removed, which is harmless for a server
    // that lives as long as one test.
    QMap<QTcpSocket*, QByteArray> pending_;
};

// The publisher's page as the check reads it: the release name after the marker line.
QByteArray Page(const QString& href) {
    // The marker line "Son sürümü:" is followed by a line whose href holds "/" and then the
    // release name, the shape that LatestVersionNameIn reads.
    return QStringLiteral(
               "<html><body>\n<p>Dorvek</p>\n<p>Son sürümü:</p>\n<a href=\"%1\">indir</a>\n"
               "</body></html>\n")
        .arg(href)
        .toUtf8();
}

class UpdateCheckTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        fixture.state.programFolder = temp.filePath(QStringLiteral("Dorvek"));
        ASSERT_TRUE(QDir().mkpath(fixture.state.programFolder));
        fixture.state.writtenMessages = false;
        settings.pageAddress = QUrl(server.Address(QStringLiteral("/surum.html")));
        settings.downloadAddress = QUrl(server.Address(QStringLiteral("/indir")));
        settings.siteAddress = QStringLiteral("https://dorvek.example.org");
        settings.downloadFolder = temp.filePath(QStringLiteral("Indirilenler"));
        settings.timeoutMs = 500;
        settings.allowLoopbackHttp = true;
    }

    void Announce(const QString& href) { server.answers["/surum.html"].body = Page(href); }

    // The running version's date gives the date text "10-Mayis-2014". Each call builds a new
    // UpdateCheck, so repeated checks share only the files on disk and the fixture's state.
    void Check() {
        UpdateCheck(fixture.state, fixture.messages, settings)
            .CheckForUpdate(QStringLiteral("Sürüm:2000-10 Mayıs 2014"));
    }

    QStringList Captions() const {
        QStringList captions;
        for (const DialogRequest& dialog : fixture.platform.dialogs) captions << dialog.caption;
        return captions;
    }

    QString InfoPath() const { return fixture.state.programFolder + QStringLiteral("/info.txt"); }

    QTemporaryDir temp;
    MessageFixture fixture;
    TestHttpServer server;
    UpdateSettings settings;
};

TEST(UpdateCheckRules, AddressesAreHttpsOnlyExceptLoopbackHttpWhenAllowed) {
    const struct {
        const char* address;
        bool loopbackAllowed;
        bool expected;
    } cases[] = {
        {"https://dorvek.example.org/surum.html", false, true},
        {"HTTPS://dorvek.example.org/", false, true},
        {"http://dorvek.example.org/surum.html", false, false},
        {"http://dorvek.example.org/surum.html", true, false},
        {"http://127.0.0.1:8080/surum.html", false, false},
        {"http://127.0.0.1:8080/surum.html", true, true},
        {"http://localhost:8080/surum.html", true, false},
        {"http://127.0.0.2/surum.html", true, false},
        {"ftp://dorvek.example.org/surum.html", true, false},
        {"file:///etc/passwd", true, false},
        {"https:surum.html", false, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        UpdateSettings settings;
        settings.allowLoopbackHttp = c.loopbackAllowed;
        EXPECT_EQ(IsAllowedAddress(QUrl(QString::fromLatin1(c.address)), settings), c.expected)
            << c.address << " loopback " << c.loopbackAllowed;
    }
}

TEST(UpdateCheckRules, DefaultAddressesAreHttpsAndSettingsOverrideThem) {
    const UpdateSettings defaults = DefaultUpdateSettings();
    for (const QUrl& address : {defaults.pageAddress, defaults.downloadAddress})
        EXPECT_TRUE(IsAllowedAddress(address, defaults)) << address.toString().toStdString();
    // The defaults must pass the rules on their own, without the loopback exception.
    EXPECT_FALSE(defaults.allowLoopbackHttp);

    QTemporaryDir temp;
    QSettings stored(temp.filePath(QStringLiteral("Dorvek.conf")), QSettings::IniFormat);
    // The shipped addresses are placeholders: only a configured page makes a check.
    stored.setValue(QStringLiteral("Guncelleme/SiteAdresi"), QStringLiteral("https://x.example"));
    // A page address made only of spaces counts as not configured, even though a site address is
    // stored.
    stored.setValue(QStringLiteral("Guncelleme/SayfaAdresi"), QStringLiteral("  "));
    EXPECT_FALSE(HasConfiguredUpdatePage(stored));
    stored.setValue(QStringLiteral("Guncelleme/SayfaAdresi"),
                    QStringLiteral("https://ayna.example.net/son.html"));
    EXPECT_TRUE(HasConfiguredUpdatePage(stored));
    // Keys missing from the store fall back to the defaults: the site address after this removal,
    // and the download address, which was never stored.
    stored.remove(QStringLiteral("Guncelleme/SiteAdresi"));
    const UpdateSettings loaded = LoadUpdateSettings(stored);
    EXPECT_EQ(loaded.pageAddress, QUrl(QStringLiteral("https://ayna.example.net/son.html")));
    EXPECT_EQ(loaded.downloadAddress, defaults.downloadAddress);
    EXPECT_EQ(loaded.siteAddress, defaults.siteAddress);
}

TEST(UpdateCheckRules, ReleaseNamesMustBePlainFileNames) {
    for (const char* name : {"Dorvek-23-Mayis-2014.zip", "Dorvek Kur.exe", "Dorvek-Şubat.zip"})
        EXPECT_TRUE(IsPlainFileName(QString::fromUtf8(name))) << name;
    // Hidden names (".profile" in a home folder) and names that show other than they are:
    // direction overrides and marks, zero-width and other invisible characters.
    for (const char* name :
         {"", ".", "..", "..Dorvek.zip", ".profile", "../Dorvek.zip", "a/b.zip", "a\\b.zip",
          "C:Dorvek.zip", "/etc/passwd", "Dorvek\n.zip", "Dorvek\u202Epiz.exe", "Dorvek\u2066.zip",
          "Dor\u200Bvek.zip", "Dorvek\u00AD.zip", "Dorvek\u2028.zip", "Dorvek\uFEFF.zip",
          "Dorvek\uE000.zip"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(name))) << name;
    // Overlong names are refused: 300 characters fail even though each one is a plain letter.
    EXPECT_FALSE(IsPlainFileName(QString(300, QLatin1Char('a'))));
}

// Taken from the cases: the date text is what follows the first "-" in the version, with spaces
// turned into hyphens and Turkish letters mapped to ASCII. The month always comes out with a
// capital first letter and the rest in lower case. A version without "-" gives an empty text.
TEST(UpdateCheckRules, ReleaseDateTextHasNoTurkishLettersWhateverTheCase) {
    const struct {
        const char* version;
        const char* expected;
    } cases[] = {
        {"Sürüm:2000-10 Mayıs 2014", "10-Mayis-2014"},
        {"Sürüm:2000-10 mayıs 2014", "10-Mayis-2014"},
        {"Sürüm:2000-10 MAYIS 2014", "10-Mayis-2014"},
        {"Sürüm:2000-1 Şubat 2015", "1-Subat-2015"},
        {"Sürüm:2000-30 Ağustos 2016", "30-Agustos-2016"},
        {"Sürüm:2000-9 eylül 2017", "9-Eylul-2017"},
        {"Sürüm:2000-2 Kasım 2018", "2-Kasim-2018"},
        {"Sürüm:2000-31 Aralık 2019", "31-Aralik-2019"},
        {"Sürüm:2000-5 Haziran 2020", "5-Haziran-2020"},
        {"Sürüm:2000", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReleaseDateText(QString::fromUtf8(c.version)), QString::fromUtf8(c.expected))
            << c.version;
}

// From the cases: only the first marker counts, and the marker must match exactly, Turkish letters
// included. The name is the text after the first "/" on the next line, up to the quote. A next
// line without "/" gives an empty name. "../a.zip" comes back as is; such a name is refused later
// by IsPlainFileName.
TEST(UpdateCheckRules, LatestVersionNameStandsOnTheLineAfterTheMarker) {
    const struct {
        const char* page;
        const char* expected;
    } cases[] = {
        {"x\r\nSon sürümü\r\n<a href=\"/Dorvek-23-Mayis-2014.zip\">\r\n",
         "Dorvek-23-Mayis-2014.zip"},
        {"Son sürümü\n<a href=\"/a.zip\">\nSon sürümü\n<a href=\"/b.zip\">", "a.zip"},
        {"Son sürümü: yeni\nDorvek.zip", ""},  // no "/" on the next line
        {"Son sürümü", ""},                    // nothing after the marker
        {"Son surumu\n<a href=\"/a.zip\">", ""},
        {"Son sürümü\n<a href=\"/../a.zip\">", "../a.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatestVersionNameIn(QString::fromUtf8(c.page)), QString::fromUtf8(c.expected))
            << c.page;
}

TEST_F(UpdateCheckTest, AnUpToDateProgramAsksNothingAndLeavesNoInfoFile) {
    // The announced name carries the same date text as the running version, so the check asks
    // nothing and never requests the release.
    Announce(QStringLiteral("/Dorvek-10-Mayis-2014.zip"));
    Check();
    EXPECT_TRUE(fixture.platform.dialogs.empty());
    EXPECT_FALSE(QFile::exists(InfoPath()));
    EXPECT_EQ(server.requested, QList<QByteArray>{"/surum.html"});
}

TEST_F(UpdateCheckTest, ANewerReleaseIsDownloadedOnEvetAndOfferedOnlyOnce) {
    Announce(QStringLiteral("/Dorvek-23-Mayis-2014.zip"));
    // 100000 bytes is enough to need several reads, so the saved file's content shows that none of
    // the reads was lost.
    server.answers["/indir/Dorvek-23-Mayis-2014.zip"].body = QByteArray(100000, 'Z');
    fixture.platform.Answer(DialogButton::Yes);
    Check();

    ASSERT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
    EXPECT_EQ(fixture.platform.dialogs[0].message,
              QStringLiteral("Dorvek programının yeni sürümü var: Dorvek-23-Mayis-2014.zip\r\r"
                             "İndirilsin mi?"));
    // The release is stored in the download folder under the announced name. In the messages,
    // "\r\r" is the line break.
    const QString stored = settings.downloadFolder + QStringLiteral("/Dorvek-23-Mayis-2014.zip");
    EXPECT_EQ(fixture.platform.dialogs[1].message,
              QStringLiteral("Son sürüm  ") + stored +
                  QStringLiteral("  olarak depolandı.\r\rProgramdan çıktıktan sonra "
                                 "kurabilirsiniz. Kurmadan önce verilerinizi arşivleyiniz."));
    QFile release(stored);
    ASSERT_TRUE(release.open(QIODevice::ReadOnly));
    EXPECT_EQ(release.readAll(), QByteArray(100000, 'Z'));
    EXPECT_FALSE(QFile::exists(InfoPath()));

    // The next exit finds the release already there.
    fixture.platform.dialogs.clear();
    // The stored file under the release's name is what stops the second check from asking again.
    Check();
    EXPECT_TRUE(fixture.platform.dialogs.empty());
}

TEST_F(UpdateCheckTest, HayirOrAFailedDownloadPointsToTheSite) {
    // The test server's own port, so that the redirect below reaches this same server under the
    // name localhost.
    const QByteArray port = QByteArray::number(QUrl(server.Address({})).port());
    // "/gizli.zip" has a real answer, so a followed redirect would show up in requested; the last
    // check in the loop rules that out.
    server.answers["/gizli.zip"].body = "gizli";
    const struct {
        const char* name;
        DialogButton answer;
        TestHttpServer::Answer release;
    } cases[] = {
        {"Hayır", DialogButton::No, {"200 OK", "release", {}}},
        {"missing release", DialogButton::Yes, {"404 Not Found", "yok", {}}},
        // localhost reaches this server, but plain http is allowed to 127.0.0.1 only.
        {"redirect to another host",
         DialogButton::Yes,
         {"302 Found", {}, "Location: http://localhost:" + port + "/gizli.zip\r\n"}},
    };
    // Every case ends in the same suppressible pointer to the site address. With "No" the release
    // is never requested; with "Yes" it is requested, but the download fails and no file is left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.platform.dialogs.clear();
        server.requested.clear();
        Announce(QStringLiteral("/Dorvek-23-Mayis-2014.zip"));
        server.answers["/indir/Dorvek-23-Mayis-2014.zip"] = c.release;
        fixture.platform.Answer(c.answer);
        Check();

        ASSERT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
        EXPECT_EQ(fixture.platform.dialogs[1].message,
                  QStringLiteral("Son sürüm  Dorvek-23-Mayis-2014.zip  indirilemedi.\r\r"
                                 "https://dorvek.example.org\r\rsayfasından indirebilirsiniz."));
        EXPECT_EQ(fixture.platform.dialogs[1].style.suppressible, true);
        EXPECT_FALSE(
            QDir(settings.downloadFolder).exists(QStringLiteral("Dorvek-23-Mayis-2014.zip")));
        EXPECT_EQ(server.requested.contains("/indir/Dorvek-23-Mayis-2014.zip"),
                  c.answer == DialogButton::Yes);
        EXPECT_FALSE(server.requested.contains("/gizli.zip"));
    }
}

// Page problems give no dialog, no info file, no release request and nothing in the download
// folder.
TEST_F(UpdateCheckTest, EndsSilentlyWithoutAUsablePage) {
    const struct {
        const char* name;
        std::function<void(UpdateCheckTest&)> arrange;
    } cases[] = {
        {"page without the marker",
         [](UpdateCheckTest& t) {
             t.server.answers["/surum.html"].body = "<html>Dorvek</html>\n";
         }},
        {"page not found", [](UpdateCheckTest& t) { t.server.answers.remove("/surum.html"); }},
        {"a parent-folder step",
         [](UpdateCheckTest& t) { t.Announce("/../Dorvek-1-Ocak-2030.zip"); }},
        {"a folder", [](UpdateCheckTest& t) { t.Announce("/x/Dorvek-1-Ocak-2030.zip"); }},
        {"a server that never answers",
         [](UpdateCheckTest& t) { t.server.answers["/surum.html"].silent = true; }},
        {"a page that arrives a byte at a time",
         [](UpdateCheckTest& t) {
             t.Announce("/Dorvek-1-Ocak-2030.zip");
             t.server.answers["/surum.html"].dribbleMs = 50;
         }},
        {"a server nobody listens on",
         [](UpdateCheckTest& t) {
             // The listener is destroyed when the lambda returns, so the port it held has nobody
             // listening and the connection is refused.
             QTcpServer closed;
             ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
             t.settings.pageAddress =
                 QUrl(QStringLiteral("http://127.0.0.1:%1/surum.html").arg(closed.serverPort()));
         }},
        {"plain http without the loopback setting",
         [](UpdateCheckTest& t) {
             t.Announce("/Dorvek-1-Ocak-2030.zip");
             t.settings.allowLoopbackHttp = false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again because earlier cases change settings (the page address, the loopback
        // flag). Clearing the answers then leaves only what this case arranges.
        SetUp();
        server.answers.clear();
        server.requested.clear();
        fixture.platform.dialogs.clear();
        c.arrange(*this);
        Check();
        EXPECT_TRUE(fixture.platform.dialogs.empty());
        EXPECT_FALSE(QFile::exists(InfoPath()));
        EXPECT_FALSE(server.requested.contains("/indir/Dorvek-1-Ocak-2030.zip"));
        EXPECT_TRUE(QDir(settings.downloadFolder)
                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                        .isEmpty());
        // A parent-folder step in the name would have landed the release here, beside the download
        // folder.
        EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("Dorvek-1-Ocak-2030.zip"))));
    }
}

// A server that sends a byte now and then holds the check no longer than its total time, and
// the cancel button ends a download at once; neither leaves a file.
TEST_F(UpdateCheckTest, SlowDownloadsEndByTheTotalTimeOrTheCancelButton) {
    Announce(QStringLiteral("/Dorvek-23-Mayis-2014.zip"));
    TestHttpServer::Answer slow;
    slow.body = QByteArray(1000, 'S');
    // Each byte comes well inside the 500 ms idle timeout, so only the 1500 ms total limit can end
    // this download.
    slow.dribbleMs = 50;  // 50 s for the whole file, never silent for the timeout
    server.answers["/indir/Dorvek-23-Mayis-2014.zip"] = slow;
    settings.totalTimeoutMs = 1500;
    fixture.platform.Answer(DialogButton::Yes);
    QElapsedTimer clock;
    clock.start();
    Check();
    // The 6000 ms bound leaves room above the 1500 ms limit while staying far below the 50 s the
    // full body would take.
    EXPECT_LT(clock.elapsed(), 6000);
    ASSERT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
    EXPECT_TRUE(fixture.platform.dialogs[1].message.contains(QStringLiteral("indirilemedi")));
    // Hidden files are listed too, so a leftover partial file under a dotted name would fail the
    // test.
    EXPECT_TRUE(QDir(settings.downloadFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());

    settings.totalTimeoutMs = 60000;
    DownloadView view;
    QElapsedTimer cancelClock;
    cancelClock.start();
    // Cancel is asked for from 300 ms on. The 60 s total limit rules out the timeout as the
    // reason, and LastError must then read "iptal edildi".
    view.cancelRequested = [&] { return cancelClock.elapsed() > 300; };
    UpdateCheck check(fixture.state, fixture.messages, settings, view);
    const QString target = temp.filePath(QStringLiteral("iptal.zip"));
    EXPECT_FALSE(check.DownloadFile(
        QUrl(server.Address(QStringLiteral("/indir/Dorvek-23-Mayis-2014.zip"))), target));
    EXPECT_LT(cancelClock.elapsed(), 3000);
    EXPECT_EQ(check.LastError(), QStringLiteral("iptal edildi"));
    EXPECT_FALSE(QFile::exists(target));
}

// A link planted under the release's name in the download folder is not followed, and a full
// folder gives no cut release: both are told as not downloaded, and the next exit offers the
// release again.
TEST_F(UpdateCheckTest, TheReleaseIsNeverWrittenThroughALinkNorCut) {
    Announce(QStringLiteral("/Dorvek-23-Mayis-2014.zip"));
    server.answers["/indir/Dorvek-23-Mayis-2014.zip"].body = QByteArray(300000, 'Z');
    ASSERT_TRUE(QDir().mkpath(settings.downloadFolder));
    const QString outside = temp.filePath(QStringLiteral("disarida/profil"));
    ASSERT_TRUE(QDir().mkpath(temp.filePath(QStringLiteral("disarida"))));
    const QString planted = settings.downloadFolder + QStringLiteral("/Dorvek-23-Mayis-2014.zip");
    // The link points to a path that does not exist yet. Its absence after the check shows the
    // write did not follow the link, and the link itself must remain a link.
    ASSERT_TRUE(QFile::link(outside, planted));
    fixture.platform.Answer(DialogButton::Yes);
    Check();
    ASSERT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
    EXPECT_TRUE(fixture.platform.dialogs[1].message.contains(QStringLiteral("indirilemedi")));
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());

    SmallDisk disk;
    DORVEK_REQUIRE_SMALL_DISK(disk);
    settings.downloadFolder = disk.Path();
    // Two exits in a row both ask again and fail again, and each leaves the small disk without
    // files, so a failed write leaves nothing that could pass as a stored release.
    for (int exit = 0; exit < 2; ++exit) {
        fixture.platform.dialogs.clear();
        fixture.platform.Answer(DialogButton::Yes);
        Check();
        ASSERT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
        EXPECT_TRUE(fixture.platform.dialogs[1].message.contains(QStringLiteral("indirilemedi")))
            << fixture.platform.dialogs[1].message.toStdString();
        EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(UpdateCheckTest, DownloadFileShowsItsProgressAndKeepsNoPartialFile) {
    server.answers["/buyuk.zip"].body = QByteArray(300000, 'B');
    qint64 lastReceived = 0, lastTotal = 0;
    QList<bool> shown;
    DownloadView view;
    // Content-Length is known, so the last report must give the full size as both received and
    // total, e.g. 300000 of 300000.
    view.progress = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
    };
    view.showProgress = [&](bool visible) { shown << visible; };
    UpdateCheck check(fixture.state, fixture.messages, settings, view);

    const QString target = temp.filePath(QStringLiteral("buyuk.zip"));
    EXPECT_TRUE(check.DownloadFile(QUrl(server.Address(QStringLiteral("/buyuk.zip"))), target));
    EXPECT_EQ(QFileInfo(target).size(), 300000);
    EXPECT_EQ(lastReceived, 300000);
    EXPECT_EQ(lastTotal, 300000);
    // The progress view is shown once at the start and hidden once at the end.
    EXPECT_EQ(shown, (QList<bool>{true, false}));

    server.answers["/kesik.zip"].silent = true;
    const QString cut = temp.filePath(QStringLiteral("kesik.zip"));
    // The silent server fails the download after the idle timeout and must leave neither the
    // target nor any partial file; only the first download remains in the folder.
    EXPECT_FALSE(check.DownloadFile(QUrl(server.Address(QStringLiteral("/kesik.zip"))), cut));
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("buyuk.zip")});
}

// The main window runs the check as step 4 of its closing sequence, its progress bar hidden
// afterwards.
TEST_F(UpdateCheckTest, TheMainWindowChecksWhenItCloses) {
    ASSERT_TRUE(WriteTemplateProject(fixture.state.programFolder + "/bos.dvk", {}).ok);
    ASSERT_TRUE(WriteExampleProject(fixture.state.programFolder + "/test.dvk", {}).ok);
    Announce(QStringLiteral("/Dorvek-23-Mayis-2014.zip"));
    // Answering "No" keeps the close path from downloading, while still raising the question and
    // the pointer to the site.
    fixture.platform.Answer(DialogButton::No);
    auto window =
        std::make_unique<TDorv>(fixture.state, fixture.messages,
                                ShellOptions{fixture.state.programFolder, QSize(1920, 1080)});
    window->SetUpdateSettings(settings);
    // Clearing here makes the check count only the dialogs that close itself raises.
    fixture.platform.dialogs.clear();
    window->close();
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("SORU"), QStringLiteral("BİLGİ")}));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ProgressBar1"))->isVisible());
    // The logoff sound is the last one played, so it comes after the update check in the closing
    // sequence.
    EXPECT_EQ(fixture.platform.sounds.back(),
              fixture.state.programFolder + QStringLiteral("/Ses/LOGOFF.wav"));
}

}  // namespace
