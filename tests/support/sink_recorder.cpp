/*
 * Records the default sink's monitor through a parec child process, as raw 16-bit little-endian
 * mono samples at 8 kHz, and turns them into stretches of heard sound. start launches parec and
 * waits for its first bytes. seconds and stop keep draining its output into one buffer. stop then
 * scans that buffer in 50 ms blocks and joins loud blocks that touch into Heard stretches.
 */
#include "support/sink_recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvalen::test {
namespace {

constexpr int kRate = 8000;
constexpr int kBlock = kRate / 20;     // 50 ms
// 1000 of the 32767 full scale is about -30.3 dB; a block whose loudest sample is below it counts
// as silence.
constexpr int kHeardPeak = 1000;       // about -30 dB of full scale
constexpr double kBlockSeconds = double(kBlock) / kRate;

} // namespace

std::string describe(const std::vector<Heard>& heard)
{
    std::string out;
    char stretch[40];
    for (const Heard& h : heard) {
        std::snprintf(stretch, sizeof stretch, "%s%.2f-%.2f", out.empty() ? "" : " ", h.from, h.to);
        out += stretch;
    }
    return out.empty() ? "nothing" : out;
}

double Recording::longestGap(const Heard& span) const
{
    double longest = 0;
    // Only neighbouring stretches that lie wholly inside span are compared; when there are none,
    // the result is 0.
    for (size_t i = 1; i < heard.size(); ++i)
        if (heard[i - 1].from >= span.from && heard[i].to <= span.to)
            longest = std::max(longest, heard[i].from - heard[i - 1].to);
    return longest;
}

std::vector<Heard> Recording::bridged(double seconds) const
{
    std::vector<Heard> out;
    for (const Heard& h : heard) {
        // A stretch starting less than seconds after the last kept one extends it: 0.2-0.7 and
        // 1.0-1.5 with seconds 0.5 become 0.2-1.5.
        if (!out.empty() && h.from - out.back().to < seconds)
            out.back().to = h.to;
        else
            out.push_back(h);
    }
    return out;
}

SinkRecorder::~SinkRecorder()
{
    if (m_parec.state() != QProcess::NotRunning) {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }
}

bool SinkRecorder::start(QString* why)
{
    m_parec.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=8000"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    if (!m_parec.waitForStarted(5000)) {
        *why = QStringLiteral("parec does not start: ") + m_parec.errorString();
        return false;
    }
    QDeadlineTimer deadline(5000);
    // Polls in 100 ms waits until bytes arrive, parec exits or 5 s pass.
    while (m_parec.state() == QProcess::Running && m_samples.isEmpty() && !deadline.hasExpired()) {
        m_parec.waitForReadyRead(100);
        m_samples += m_parec.readAllStandardOutput();
    }
    if (m_samples.isEmpty()) {
        *why = QStringLiteral("parec records nothing: ") + QString::fromLocal8Bit(m_parec.readAllStandardError());
        return false;
    }
    return true;
}

double SinkRecorder::seconds()
{
    m_samples += m_parec.readAllStandardOutput();
    // Two bytes per sample: 16000 bytes are 8000 samples, which is one second.
    return double(m_samples.size() / 2) / kRate;
}

Recording SinkRecorder::stop()
{
    m_samples += m_parec.readAllStandardOutput();
    m_parec.terminate();
    m_parec.waitForFinished(3000);
    // Reading again after parec ends keeps any output that arrived while it was stopping.
    m_samples += m_parec.readAllStandardOutput();

    Recording out;
    const qsizetype count = m_samples.size() / 2;
    out.seconds = double(count) / kRate;
    for (qsizetype block = 0; block * kBlock < count; ++block) {
        int peak = 0;
        for (qsizetype i = block * kBlock; i < std::min(count, (block + 1) * kBlock); ++i) {
            qint16 sample = 0;
            std::memcpy(&sample, m_samples.constData() + 2 * i, 2);
            peak = std::max(peak, std::abs(int(sample)));
        }
        if (peak < kHeardPeak)
            continue;
        const double from = block * kBlockSeconds;
        // A loud block that starts where the last stretch ends lengthens that stretch instead of
        // opening a new one. The tiny tolerance absorbs rounding.
        if (!out.heard.empty() && out.heard.back().to >= from - 1e-9)
            out.heard.back().to = from + kBlockSeconds;
        else
            out.heard.push_back({from, from + kBlockSeconds});
    }
    return out;
}

} // namespace orvalen::test
