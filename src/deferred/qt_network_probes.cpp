// The real network probes (Qt Network), part of the deferred module.
#include "deferred/qt_network_probes.h"

#include "platform/engine_timer.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimeZone>
#include <memory>

namespace orvalen {

// Returns an invalid QDateTime on any failure and, when why is given, writes the reason there. The
// weekday is optional, and the month letters are normalized before reading, so "jAN" becomes
// "Jan". Only the first 200 bytes are matched and quoted in a failure.
QDateTime parseHttpDate(const QByteArray& header, QString* why)
{
    // IMF-fixdate, the form every current server sends. The weekday is not
    // checked (the date says which day it is).
    static const QRegularExpression form(
        R"(^\s*(?:[A-Za-z]{3,9},\s*)?(\d{1,2})\s+([A-Za-z]{3})\s+(\d{4})\s+(\d{2}):(\d{2}):(\d{2})\s+GMT\s*$)",
        QRegularExpression::CaseInsensitiveOption);
    // Each failure path sets the reason and returns the invalid value in one expression.
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QDateTime();
    };
    if (header.trimmed().isEmpty())
        return fail(QStringLiteral("empty Date header"));
    const QString text = QString::fromLatin1(header.left(200));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return fail(QStringLiteral("Date header in an unknown form: \"%1\"").arg(text.simplified()));
    // Month names are English whatever the user's locale is: read them with
    // the C locale, written the way it spells them. Date and time are read
    // apart, as a day and a time of UTC: read together they would be a local
    // time, and the hour a local clock skips would be no time at all.
    const QString month = m.captured(2).left(1).toUpper() + m.captured(2).mid(1).toLower();
    // A day that the month lacks, such as 31 with "Feb", gives an invalid date, which the check
    // below turns into a failure.
    const QDate date = QLocale::c().toDate(QStringLiteral("%1 %2 %3").arg(m.captured(1), month, m.captured(3)),
                                           QStringLiteral("d MMM yyyy"));
    // Out-of-range fields, such as hour 24 or second 60, make an invalid QTime, which is caught by
    // the same check.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return fail(QStringLiteral("Date header names no real instant: \"%1\"").arg(text.simplified()));
    return QDateTime(date, time, QTimeZone::utc());
}

namespace {

// One TCP connection attempt with a timeout; reports once, then deletes
// itself.
class TcpProbe final : public QObject {
public:
    // The timeout timer is made here but only armed in start(), and on firing it reports the host
    // as unreached.
    TcpProbe(QObject* parent, TimerFactory& timers, QString host, quint16 port, int timeoutMs,
             std::function<void(bool)> done)
        : QObject(parent), m_host(std::move(host)), m_port(port), m_done(std::move(done))
    {
        m_timer = timers.create(QStringLiteral("reachability"));
        m_timer->setHandler([this] { finish(false); });
        m_timeoutMs = timeoutMs;
        connect(&m_socket, &QTcpSocket::connected, this, [this] { finish(true); });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] { finish(false); });
    }
    // The socket is a member and is destroyed after this body runs; disconnecting first keeps its
    // signals from calling finish during teardown.
    ~TcpProbe() override { m_socket.disconnect(this); }
    void start()
    {
        // The timeout is armed before the connection attempt, so the whole attempt is bounded.
        m_timer->startOnce(m_timeoutMs);
        m_socket.connectToHost(m_host, m_port);
    }

private:
    void finish(bool reached)
    {
        // The first of connected, error or timeout wins: m_done is emptied below, so every later
        // call returns here.
        if (!m_done)
            return;
        // The callback is moved out and called last, after deleteLater, because it may start the
        // next probe; the object lives on until the event loop deletes it.
        auto done = std::move(m_done);
        m_done = nullptr;
        m_timer->setEnabled(false);
        m_socket.disconnect(this);
        m_socket.abort();
        deleteLater();
        done(reached);
    }

    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port;
    int m_timeoutMs = 0;
    std::unique_ptr<EngineTimer> m_timer;
    std::function<void(bool)> m_done;
};

// One GET that reads the Date header of the first response and drops the
// body; reports once, then deletes itself.
class DateFetch final : public QObject {
public:
    DateFetch(QObject* parent, TimerFactory& timers, int timeoutMs, std::function<void(WebDate)> done)
        : QObject(parent), m_timeoutMs(timeoutMs), m_done(std::move(done))
    {
        m_timer = timers.create(QStringLiteral("web date"));
        m_timer->setHandler([this] { finish({QDateTime(), QStringLiteral("no answer in time")}); });
    }
    // Runs when the owner dies with a request in flight; the QPointer is null if the reply is
    // already gone.
    ~DateFetch() override
    {
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }
    void start(QNetworkAccessManager& nam, const QUrl& address)
    {
        QNetworkRequest request(address);
        // Redirects are not followed, so the first response, even a 3xx, supplies the Date header.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The cache-bypassing attribute and headers below ask for a fresh response rather than a
        // stored one with an old Date.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setRawHeader("If-Modified-Since", "0");
        request.setRawHeader("Cache-Control", "no-cache");
        request.setRawHeader("Connection", "close");
        m_timer->startOnce(m_timeoutMs);
        m_reply = nam.get(request);
        // A valid status code means a response's headers have arrived, so the date is taken as
        // early as possible. finish then disconnects the reply, so finished does not report twice.
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                takeHeaders();
        });
        // Finished with no status code means no response arrived at all (for example, a refused
        // connection), so the network error text is the failure.
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                takeHeaders();
            else
                finish({QDateTime(), m_reply->errorString()});
        });
    }

private:
    void takeHeaders()
    {
        if (!m_reply->hasRawHeader("Date")) {
            finish({QDateTime(), QStringLiteral("no Date header")});
            return;
        }
        WebDate result;
        // If parsing fails, utc stays invalid and failure holds the reason.
        result.utc = parseHttpDate(m_reply->rawHeader("Date"), &result.failure);
        finish(result);
    }
    void finish(WebDate result)
    {
        if (!m_done)
            return;
        auto done = std::move(m_done);
        m_done = nullptr;
        m_timer->setEnabled(false);
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
            m_reply = nullptr;
        }
        deleteLater();
        done(std::move(result));
    }

    int m_timeoutMs;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<EngineTimer> m_timer;
    std::function<void(WebDate)> m_done;
};

} // namespace

struct QtNetworkProbes::Impl {
    Impl(TimerFactory& t, int connectMs, int transferMs)
        : timers(t), connectTimeoutMs(connectMs), transferTimeoutMs(transferMs)
    {
    }
    TimerFactory& timers;
    int connectTimeoutMs;
    int transferTimeoutMs;
    std::unique_ptr<QNetworkAccessManager> nam;
    // Members are destroyed in reverse order, so the pending probes and fetches, whose destructors
    // abort their replies, go before nam.
    QObject owner; // parent of the requests in flight; goes before the manager

    // Tries the hosts in order and moves on after each attempt whatever its outcome. done receives
    // the last host's answer, so "a;b" with a reached and b not reports false. An empty list
    // reports false.
    void pingFrom(QStringList hosts, int index, bool lastAnswer, std::function<void(bool)> done)
    {
        if (index >= hosts.size()) {
            done(lastAnswer);
            return;
        }
        const QUrl target(QStringLiteral("tcp://") + hosts.at(index).trimmed());
        const int port = target.port(443);
        auto* probe = new TcpProbe(&owner, timers, target.host(), quint16(port), connectTimeoutMs,
                                   [this, hosts, index, done](bool reached) {
                                       pingFrom(hosts, index + 1, reached, done);
                                   });
        probe->start();
    }
};

QtNetworkProbes::QtNetworkProbes(TimerFactory& timers, int connectTimeoutMs, int transferTimeoutMs)
    : m_impl(std::make_unique<Impl>(timers, connectTimeoutMs, transferTimeoutMs))
{
}

QtNetworkProbes::~QtNetworkProbes() = default;

void QtNetworkProbes::pingHost(const QString& hosts, std::function<void(bool)> done)
{
    // Splitting on ';' with empty parts dropped means "a;;b;" tries a and b only.
    QStringList list = hosts.split(';', Qt::SkipEmptyParts);
    // Answer on the event loop, never from inside this call.
    QMetaObject::invokeMethod(
        &m_impl->owner, [this, list, done = std::move(done)]() mutable { m_impl->pingFrom(list, 0, false, std::move(done)); },
        Qt::QueuedConnection);
}

void QtNetworkProbes::fetchWebDate(const QUrl& address, std::function<void(WebDate)> done)
{
    // The network manager is created lazily, on the first fetch.
    if (!m_impl->nam)
        m_impl->nam = std::make_unique<QNetworkAccessManager>();
    auto* fetch = new DateFetch(&m_impl->owner, m_impl->timers, m_impl->transferTimeoutMs, std::move(done));
    // Starting the request on the event loop means done is never called from inside fetchWebDate
    // itself.
    QMetaObject::invokeMethod(
        fetch, [this, fetch, address] { fetch->start(*m_impl->nam, address); }, Qt::QueuedConnection);
}

} // namespace orvalen
