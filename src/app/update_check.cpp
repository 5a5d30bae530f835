/*
 * Checks whether a newer release has been published and offers to download it. The announcing page
 * is downloaded to info.txt in the program folder, the release name is read from the line after
 * the marker line, and the name is compared with the date part of the running version text. If the
 * release is missing from the download folder, the user is asked before the file is fetched.
 * Download serves both fetches: it limits addresses and redirects, writes through a
 * SafeFileWriter, and aborts on silence, deadline, cancel or size. During CheckForUpdate it shares
 * one time budget through budgetMs_, which is -1 outside a check.
 */
#include "app/update_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "common/safe_file.h"
#include "common/turkish_text.h"

namespace dorvek {

namespace {

// The line holding this text is followed by the line that carries the release name.
const QString kMarker = QStringLiteral("Son sürümü");

// 1 << 20 is 1048576 bytes, the size cap CheckForUpdate passes for the announcing page.
constexpr qint64 kMaxPageBytes = 1 << 20;

// Follows a redirect only to an address the settings allow, at most this many times.
constexpr int kMaxRedirects = 5;

// Shows the busy cursor for as long as it lives and clears it on any scope exit; each call is
// skipped when the view has no busyCursor callback.
struct ScopedBusyCursor {
    const DownloadView& view;
    explicit ScopedBusyCursor(const DownloadView& v) : view(v) {
        if (view.busyCursor) view.busyCursor(true);
    }
    ~ScopedBusyCursor() {
        if (view.busyCursor) view.busyCursor(false);
    }
};

// The trailing slash makes resolved() keep the last folder: without it, a folder ending in "indir"
// would resolve the name next to that folder instead of inside it. Percent-encoding keeps
// characters such as a space, "?" or "#" inside the path.
QUrl ReleaseAddress(QUrl folder, const QString& name) {
    if (!folder.path().endsWith(QLatin1Char('/'))) folder.setPath(folder.path() + QLatin1Char('/'));
    return folder.resolved(
        QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name)), QUrl::StrictMode));
}

}  // namespace

UpdateSettings DefaultUpdateSettings() {
    UpdateSettings settings;
    settings.pageAddress = QUrl(QStringLiteral("https://dorvek.example.org/surum.html"));
    settings.downloadAddress = QUrl(QStringLiteral("https://dorvek.example.org/indir/"));
    settings.siteAddress = QStringLiteral("https://dorvek.example.org");
    return settings;
}

// A value that is blank after trimming counts as not configured.
bool HasConfiguredUpdatePage(QSettings& stored) {
    return !stored.value(QStringLiteral("Guncelleme/SayfaAdresi")).toString().trimmed().isEmpty();
}

// Each key falls back to its default only when it is absent; a stored empty address gives a URL
// with no host, which IsAllowedAddress refuses.
UpdateSettings LoadUpdateSettings(QSettings& stored) {
    UpdateSettings settings = DefaultUpdateSettings();
    stored.beginGroup(QStringLiteral("Guncelleme"));
    settings.pageAddress =
        QUrl(stored.value(QStringLiteral("SayfaAdresi"), settings.pageAddress).toString());
    settings.downloadAddress =
        QUrl(stored.value(QStringLiteral("IndirmeAdresi"), settings.downloadAddress).toString());
    settings.siteAddress =
        stored.value(QStringLiteral("SiteAdresi"), settings.siteAddress).toString();
    stored.endGroup();
    return settings;
}

bool IsAllowedAddress(const QUrl& address, const UpdateSettings& settings) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    return scheme == QLatin1String("http") && settings.allowLoopbackHttp &&
           address.host() == QLatin1String("127.0.0.1");
}

// The 255 limit counts UTF-16 units. Characters are checked per code point, so a character outside
// the basic plane is judged as one character.
bool IsPlainFileName(const QString& name) {
    // A leading dot hides the file and names files such as ".profile" in a home folder.
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.'))) return false;
    for (const char32_t c : name.toUcs4()) {
        if (c == U'/' || c == U'\\' || c == U':') return false;
        // Controls, format characters (direction marks and overrides, zero-width characters),
        // line and paragraph separators, private, unpaired and unassigned code points: a name
        // that shows other than it is.
        switch (QChar::category(c)) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Other_Surrogate:
            case QChar::Other_PrivateUse:
            case QChar::Other_NotAssigned:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                return false;
            default:
                break;
        }
    }
    return true;
}

// Spaces become hyphens, and the six months spelled with Turkish letters are rewritten in plain
// letters whatever their case; for example EYLÜL or Eylül becomes Eylul.
QString ReleaseDateText(const QString& versionText) {
    static const struct {
        QString turkish;
        QString plain;
    } months[] = {
        {QStringLiteral("Şubat"), QStringLiteral("Subat")},
        {QStringLiteral("Mayıs"), QStringLiteral("Mayis")},
        {QStringLiteral("Ağustos"), QStringLiteral("Agustos")},
        {QStringLiteral("Eylül"), QStringLiteral("Eylul")},
        {QStringLiteral("Kasım"), QStringLiteral("Kasim")},
        {QStringLiteral("Aralık"), QStringLiteral("Aralik")},
    };
    QString date = TextAfter(versionText, QStringLiteral("-"));
    date.replace(QLatin1Char(' '), QLatin1Char('-'));
    for (const auto& month : months) {
        // Turkish upper case keeps every letter in place, so positions carry over.
        const QString wanted = TurkishUpper(month.turkish);
        qsizetype at = TurkishUpper(date).indexOf(wanted);
        while (at >= 0) {
            // Each plain spelling has as many letters as its Turkish one, so the search resumes
            // just after the replaced text.
            date.replace(at, wanted.size(), month.plain);
            at = TurkishUpper(date).indexOf(wanted, at + month.plain.size());
        }
    }
    return date;
}

// Only the first line containing the marker counts. The name is the part of the next line after
// "/" and before a double quote, as TextAfter and TextBefore cut it. The result is empty when no
// line has the marker or the marker is on the last line.
QString LatestVersionNameIn(const QString& page) {
    const QStringList lines = page.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(kMarker)) continue;
        if (i + 1 >= lines.size()) return {};
        return TextBefore(TextAfter(lines[i + 1], QStringLiteral("/")), QStringLiteral("\""));
    }
    return {};
}

UpdateCheck::UpdateCheck(ProcessState& state, MessageService& messages, UpdateSettings settings,
                         DownloadView view)
    : state_(state), messages_(messages), settings_(std::move(settings)), view_(std::move(view)) {}

QString UpdateCheck::InfoPath() const {
    return state_.programFolder + QStringLiteral("/info.txt");
}

// The configured folder is used first, then the system download folder, then the home folder.
QString UpdateCheck::ReleasePath(const QString& name) const {
    QString folder = settings_.downloadFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

// Passes no own time limit and no size cap; inside a check the shared budget still applies.
bool UpdateCheck::DownloadFile(const QUrl& address, const QString& target) {
    return Download(address, target, 0, 0);
}

// A totalMs or maxBytes of 0 means no limit. On false, lastError_ holds the first reason for the
// failure.
bool UpdateCheck::Download(const QUrl& address, const QString& target, int totalMs,
                           qint64 maxBytes) {
    lastError_.clear();
    if (!IsAllowedAddress(address, settings_)) {
        lastError_ = QStringLiteral("izin verilmeyen adres");
        return false;
    }
    // Inside the check the whole of it has one time limit.
    if (budgetMs_ >= 0) {
        if (budgetMs_ == 0) {
            lastError_ = QStringLiteral("süre doldu");
            return false;
        }
        // For example, with 3000 ms of budget left, a totalMs of 5000 or of 0 both become 3000.
        totalMs = totalMs > 0 ? static_cast<int>(std::min<qint64>(totalMs, budgetMs_))
                              : static_cast<int>(budgetMs_);
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // Creates the target's folder first so the writer can open its file.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // A new file under a temporary name, never through a link planted in the folder.
    SafeWriteOptions options;
    options.refuseLinks = true;
    SafeFileWriter file(target, options);
    if (!file.Open()) {
        lastError_ = file.Error();
        return false;
    }

    // The manager, timers and lambdas are locals captured by reference; the timers are stopped
    // before return, and the reply is the context of every connection.
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    // Every redirect then waits for redirectAllowed, which the handler below emits only for an
    // allowed address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(settings_.timeoutMs);
    QNetworkReply* reply = network.get(request);

    // Ends the download after the timeout without data; every arrival starts it anew.
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(settings_.timeoutMs);
    bool failed = false;
    // Only the first reason is kept. reply->abort() ends the reply, and its finished signal quits
    // the loop.
    const auto abort = [&](const QString& why) {
        if (!failed) lastError_ = why;
        failed = true;
        reply->abort();
    };
    QObject::connect(&silence, &QTimer::timeout, reply,
                     [&] { abort(QStringLiteral("sunucu yanıt vermiyor")); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply,
                     [&] { abort(QStringLiteral("süre doldu")); });
    if (totalMs > 0) deadline.start(totalMs);
    // The cancel button of the window, asked a few times a second.
    QTimer cancelPoll;
    cancelPoll.setInterval(100);
    if (view_.cancelRequested) {
        QObject::connect(&cancelPoll, &QTimer::timeout, reply, [&] {
            if (view_.cancelRequested()) abort(QStringLiteral("iptal edildi"));
        });
        cancelPoll.start();
    }
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& next) {
        if (IsAllowedAddress(next, settings_))
            emit reply->redirectAllowed();
        else
            abort(QStringLiteral("izin verilmeyen adrese yönlendirme"));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        silence.start();
        if (failed) return;
        // The size is checked on the running total, so the file can pass maxBytes by one chunk
        // before the abort.
        if (!file.Write(reply->readAll()))
            abort(file.Error());
        else if (maxBytes > 0 && file.Written() > maxBytes)
            abort(QStringLiteral("dosya çok büyük"));
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 received, qint64 total) {
                         if (view_.progress) view_.progress(received, total);
                     });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    if (view_.showProgress) view_.showProgress(true);
    silence.start();
    // The loop takes user input only when a cancel callback can read the button.
    if (!reply->isFinished())
        loop.exec(view_.cancelRequested ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
    silence.stop();
    deadline.stop();
    cancelPoll.stop();
    if (view_.showProgress) view_.showProgress(false);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply with no HTTP status reads as 0 and fails the 2xx test.
    bool ok = !failed && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (!failed && !ok)
        lastError_ = reply->error() != QNetworkReply::NoError
                         ? reply->errorString()
                         : QStringLiteral("sunucu yanıtı %1").arg(status);
    // Bytes still buffered when the reply finished are written before the length check.
    if (ok && reply->bytesAvailable() > 0 && !file.Write(reply->readAll())) {
        lastError_ = file.Error();
        ok = false;
    }
    // A body shorter than the size the server announced is a cut download.
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // For example, an announced 1000 bytes against 900 written fails. Without the header the check
    // is skipped.
    if (ok && announced > 0 && file.Written() != announced) {
        lastError_ = QStringLiteral("eksik indirildi");
        ok = false;
    }
    reply->deleteLater();
    // The file is committed only after every check has passed; on any failure the writer is
    // cancelled.
    if (ok && !file.Commit()) {
        lastError_ = file.Error();
        ok = false;
    }
    if (!ok) file.Cancel();
    // For example, 3000 ms of budget and a 1200 ms download leave 1800. At 0, the next Download
    // fails at once.
    if (budgetMs_ > 0) budgetMs_ = std::max<qint64>(0, budgetMs_ - elapsed.elapsed());
    messages_.ProcessEvents();  // repaints only: the platform lets no input through
    return ok;
}

// Returns empty when the page file is missing or unreadable. The file is removed after reading, so
// a later check never reads an old page.
QString UpdateCheck::ReadLatestVersionName() {
    QFile info(InfoPath());
    if (!info.exists() || !info.open(QIODevice::ReadOnly)) return {};
    const QString page = QString::fromUtf8(info.readAll());
    info.close();
    info.remove();
    return LatestVersionNameIn(page);
}

void UpdateCheck::CheckForUpdate(const QString& versionText) {
    // 1.-2. The announcing page, the release name it gives. The page is small: the exit waits
    // for it at most the timeout, however slowly it arrives.
    budgetMs_ = std::max(settings_.totalTimeoutMs, 1);
    const auto endBudget = qScopeGuard([this] { budgetMs_ = -1; });
    (void)Download(settings_.pageAddress, InfoPath(), settings_.timeoutMs, kMaxPageBytes);
    const QString name = ReadLatestVersionName();
    // Rejects names that could leave the download folder or hide their real spelling before they
    // become a path and an address.
    if (!IsPlainFileName(name)) return;
    // 3.-5. Up to date, or downloaded before.
    if (name.contains(ReleaseDateText(versionText))) return;
    const QString target = ReleasePath(name);
    if (QFileInfo::exists(target)) return;
    bool stored = false;
    // 6.-7. Ask; download on "Evet".
    state_.writtenMessages = true;
    const QString answer =
        messages_.ShowMessageBox(QStringLiteral("Dorvek programının yeni sürümü var: ") + name +
                                     QStringLiteral("\r\r") + QStringLiteral("İndirilsin mi?"),
                                 QStringLiteral("SORU"), QStringLiteral("EvetHayırSoru2"));
    {
        const ScopedBusyCursor busy(view_);
        // Only the answer "E" starts the download; any other answer reports the release as not
        // downloaded.
        if (answer == QStringLiteral("E"))
            stored = DownloadFile(ReleaseAddress(settings_.downloadAddress, name), target);
    }
    messages_.ProcessEvents();  // repaints only: the platform lets no input through
    // 8.-9. Where it went, or where to find it: stored only when the whole file was written.
    if (stored)
        messages_.ShowMessageBox(
            QStringLiteral("Son sürüm  ") + QDir::toNativeSeparators(target) +
                QStringLiteral("  olarak depolandı.\r\r") +
                QStringLiteral("Programdan çıktıktan sonra kurabilirsiniz. Kurmadan önce "
                               "verilerinizi arşivleyiniz."),
            QStringLiteral("BİLGİ"), QStringLiteral("Tamam1"));
    else
        messages_.ShowMessageBox(QStringLiteral("Son sürüm  ") + name +
                                     QStringLiteral("  indirilemedi.\r\r") + settings_.siteAddress +
                                     QStringLiteral("\r\r") +
                                     QStringLiteral("sayfasından indirebilirsiniz."),
                                 QStringLiteral("BİLGİ"), QStringLiteral("Tamam1"));
    messages_.ProcessEvents();  // repaints only: the platform lets no input through
}

}  // namespace dorvek
