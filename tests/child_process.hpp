#pragma once
// Work done in a forked child, so that what it changes in its process (resource limits, signal
// dispositions, a drop to another user, its peak memory) stays out of the test's own.
#include <QByteArray>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace orvenka::testing {

struct ChildRun {
    QByteArray report; // what the work returned, as far as it reached the parent
    int status = 0;    // as waitpid gives it
};

// Runs `work` in a child that an alarm ends after `seconds`, and hands back what it returned.
inline ChildRun runForked(unsigned seconds, const std::function<QByteArray()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {{}, -1};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(seconds);
        const QByteArray report = work();
        const ssize_t written = ::write(channel[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    }
    ::close(channel[1]);
    ChildRun run;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        run.report.append(buffer, got);
    ::close(channel[0]);
    ::waitpid(child, &run.status, 0);
    return run;
}

} // namespace orvenka::testing
