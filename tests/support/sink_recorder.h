#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

namespace orvalen::test {

// A stretch of a recording in which sound was heard, in seconds from the
// recording's first sample.
struct Heard {
    double from;
    double to;
    double length() const { return to - from; }
};

// "0.20-0.70 1.10-1.60", for a failure's message.
std::string describe(const std::vector<Heard>& heard);

// The stretches heard, in order, with the silences between them.
struct Recording {
    std::vector<Heard> heard;
    double seconds = 0;
    // The longest silence between two stretches heard within `span`.
    double longestGap(const Heard& span) const;
    // The stretches with every silence shorter than `seconds` bridged.
    std::vector<Heard> bridged(double seconds) const;
};

// Records what reaches the sound server's default sink, at its monitor
// (`parec`), as 8 kHz mono samples in blocks of 50 ms: the sink plays in
// real time, so a sample's place in the recording is its time.
class SinkRecorder {
public:
    ~SinkRecorder();
    // Starts recording and waits for the first samples. False, with why,
    // when no sound server answers or parec cannot record.
    bool start(QString* why);
    // Seconds recorded so far.
    double seconds();
    // Stops recording and returns what was heard.
    Recording stop();

private:
    QProcess m_parec;
    QByteArray m_samples;
};

} // namespace orvalen::test
