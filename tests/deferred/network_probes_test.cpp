/*
 * Tests of the HTTP Date header parser, of the host:port target derived from a URL, and of
 * QtNetworkProbes run against a local DateServer. The probes run on FakeTimers, so their timeouts
 * move only when the test advances the timers. The fetch and ping helpers first check that the
 * callback was not called from inside the request, then run the event loop until an answer arrives
 * and return it, or an empty optional if none comes.
 */
#include "deferred/qt_network_probes.h"
#include "support/date_server.h"
#include "support/fake_time.h"
#include "support/wait_until.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>
#include <time.h>

namespace orvalen::test {
namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

TEST(HttpDate, imfFixdate_readsAsUtcInAnyLetterCase)
{
    // Lower-case names, surrounding spaces, a one-digit day and a missing weekday all still read
    // as the same UTC instant.
    EXPECT_EQ(parseHttpDate("Mon, 07 Dec 2026 15:04:05 GMT"), utc(2026, 12, 7, 15, 4, 5));
    EXPECT_EQ(parseHttpDate("mon, 07 dec 2026 15:04:05 gmt"), utc(2026, 12, 7, 15, 4, 5));
    EXPECT_EQ(parseHttpDate("  Tue, 8 Dec 2026 20:00:00 GMT "), utc(2026, 12, 8, 20, 0, 0));
    EXPECT_EQ(parseHttpDate("07 Dec 2026 15:04:05 GMT"), utc(2026, 12, 7, 15, 4, 5));
    EXPECT_EQ(parseHttpDate("Mon, 07 Dec 2026 15:04:05 GMT").offsetFromUtc(), 0);
}

TEST(HttpDate, userLocaleWithOtherMonthNames_stillReads)
{
    // The default locale is restored before the check, so that a failing check does not leave the
    // Chinese locale set for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QDateTime read = parseHttpDate("Mon, 07 Dec 2026 15:04:05 GMT");
    QLocale::setDefault(before);
    EXPECT_EQ(read, utc(2026, 12, 7, 15, 4, 5));
}

// The header is UTC: a local zone's skipped spring-forward hour is read too.
TEST(HttpDate, localZoneWithDaylightSaving_readsTheHourItsClockSkips)
{
    // TZ is saved, set and restored around the parse, with tzset after each change so that the C
    // library rereads it.
    const QByteArray before = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime read = parseHttpDate("Sun, 29 Mar 2026 02:30:00 GMT");
    if (hadZone)
        qputenv("TZ", before);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_EQ(read, utc(2026, 3, 29, 2, 30, 0));
}

TEST(HttpDate, otherFormsAndNonsense_giveNoInstantAndSayWhy)
{
    // Rejected forms: the RFC 850 and asctime forms, a numeric offset in place of GMT, 31
    // February, hour 25, an unknown month, an empty string and a 5000-byte string; each one must
    // also give a reason.
    for (const QByteArray& header :
         {QByteArray(""), QByteArray("garbage"), QByteArray("Monday, 07-Dec-26 15:04:05 GMT"),
          QByteArray("Mon Dec  7 15:04:05 2026"), QByteArray("Mon, 07 Dec 2026 15:04:05 +0000"),
          QByteArray("Mon, 31 Feb 2026 15:04:05 GMT"), QByteArray("Mon, 07 Dec 2026 25:04:05 GMT"),
          QByteArray("Mon, 07 Foo 2026 15:04:05 GMT"), QByteArray(5000, 'x')}) {
        QString why;
        // Only the first 40 bytes are printed, which keeps the message for the 5000-byte case
        // short.
        EXPECT_FALSE(parseHttpDate(header, &why).isValid()) << header.left(40).constData();
        EXPECT_FALSE(why.isEmpty()) << header.left(40).constData();
    }
}

TEST(ReachabilityTarget, portOfTheSchemeUnlessGiven)
{
    // With no port given, the scheme's default port is used (443 for https, 80 for http); an
    // explicit port is kept.
    EXPECT_EQ(reachabilityTarget(QUrl("https://www.example.org/")), "www.example.org:443");
    EXPECT_EQ(reachabilityTarget(QUrl("http://127.0.0.1:8080/")), "127.0.0.1:8080");
    EXPECT_EQ(reachabilityTarget(QUrl("http://example.org/")), "example.org:80");
}

class NetworkProbesTest : public ::testing::Test {
protected:
    std::optional<WebDate> fetch(const QUrl& url)
    {
        std::optional<WebDate> got;
        probes.fetchWebDate(url, [&](WebDate d) { got = d; });
        EXPECT_FALSE(got) << "answered from inside the call";
        // The result of wait_until is not checked here; callers assert on the returned optional.
        wait_until([&] { return got.has_value(); });
        return got;
    }
    std::optional<bool> ping(const QString& hosts)
    {
        std::optional<bool> got;
        probes.pingHost(hosts, [&](bool ok) { got = ok; });
        EXPECT_FALSE(got) << "answered from inside the call";
        wait_until([&] { return got.has_value(); });
        return got;
    }
    static QString local(quint16 port) { return QStringLiteral("127.0.0.1:%1").arg(port); }

    FakeClock clock;
    FakeTimers timers{clock};
    QtNetworkProbes probes{timers};
};

TEST_F(NetworkProbesTest, fetchWebDate_readsTheServersDateHeader)
{
    DateServer server;
    server.answer("Mon, 07 Dec 2026 15:04:05 GMT");
    const auto got = fetch(server.url());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->utc, utc(2026, 12, 7, 15, 4, 5));
    // The request must be a plain GET of the root path that asks caches not to answer.
    EXPECT_TRUE(server.lastRequest().startsWith("GET / HTTP/1.1"));
    EXPECT_TRUE(server.lastRequest().contains("Cache-Control: no-cache"));
}

TEST_F(NetworkProbesTest, fetchWebDate_missingOrGarbledHeaderOrNoHttp_reportsWhy)
{
    DateServer noHeader;
    noHeader.answer("");
    DateServer badHeader;
    badHeader.answer("yesterday at noon");
    DateServer garbage;
    garbage.answerGarbage();
    for (DateServer* server : {&noHeader, &badHeader, &garbage}) {
        const auto got = fetch(server->url());
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->ok());
        EXPECT_FALSE(got->failure.isEmpty());
    }
    // A connection refused on a closed local port also yields a failed WebDate.
    const auto refused = fetch(QUrl(QStringLiteral("http://%1/").arg(local(closed_port()))));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok());
}

TEST_F(NetworkProbesTest, fetchWebDate_serverThatNeverAnswers_givesUpAtTheTransferTimeout)
{
    DateServer quiet;
    quiet.stayQuiet();
    std::optional<WebDate> got;
    probes.fetchWebDate(quiet.url(), [&](WebDate d) { got = d; });
    // The timers are advanced only once the request has reached the server.
    ASSERT_TRUE(wait_until([&] { return quiet.requests() == 1; }));
    // At 4999 ms, with queued calls flushed, there is still no answer; the last millisecond gives
    // the failure during advance itself, which shows a 5000 ms transfer timeout.
    timers.advance(4999);
    runQueuedCalls();
    EXPECT_FALSE(got);
    timers.advance(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->failure, "no answer in time");
}

TEST_F(NetworkProbesTest, pingHost_reportsTheLastHostOfTheList)
{
    DateServer open;
    const QString up = local(open.port());
    const QString down = local(closed_port());
    EXPECT_EQ(ping(up), true);
    EXPECT_EQ(ping(down), false);
    // Only the last host in a semicolon-separated list decides the result, and an empty list
    // reports false.
    EXPECT_EQ(ping(down + ";" + up), true);
    EXPECT_EQ(ping(up + ";" + down), false);
    EXPECT_EQ(ping(""), false);
}

} // namespace
} // namespace orvalen::test
