#include "ui/base/helper_program.hpp"

#include <QObject>
#include <QProcess>
#include <QTimer>

namespace orvenka {

namespace {

// One run of a helper program; deletes itself once it has answered.
class HelperRun : public QObject {
public:
    HelperRun(QObject *context, const HelperQuestion &question, HelperAnswer answer)
        : QObject(context), answer_(std::move(answer))
    {
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        if (question.environment)
            process_.setProcessEnvironment(*question.environment);
        connect(&process_, &QProcess::readyReadStandardOutput, this, &HelperRun::readOutput);
        connect(&process_, &QProcess::finished, this, &HelperRun::ended);
        connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                deliver(std::nullopt);
        });
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            timedOut_ = true;
            process_.kill();
        });
        timer_.start(question.timeoutMs);
        process_.start(question.program, question.arguments, QIODevice::ReadOnly);
    }

    // Its asker is gone: the program is stopped, and nobody is answered.
    ~HelperRun() override
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.disconnect(this);
        process_.kill();
        process_.waitForFinished();
    }

private:
    void readOutput()
    {
        if (overflowed_ || timedOut_) {
            process_.readAllStandardOutput();
            return;
        }
        output_ += process_.read(kMaxHelperOutput - output_.size());
        if (output_.size() == kMaxHelperOutput && process_.bytesAvailable() > 0) {
            // The rest is not wanted and may never end.
            overflowed_ = true;
            process_.readAllStandardOutput();
            process_.kill();
        }
    }

    void ended(int exitCode, QProcess::ExitStatus status)
    {
        readOutput();
        if (overflowed_)
            deliver(output_.left(output_.lastIndexOf('\n') + 1));
        else if (!timedOut_ && status == QProcess::NormalExit && exitCode == 0)
            deliver(output_);
        else
            deliver(std::nullopt);
    }

    void deliver(std::optional<QByteArray> output)
    {
        if (answered_)
            return;
        answered_ = true;
        timer_.stop();
        deleteLater();
        answer_(std::move(output));
    }

    QProcess process_;
    QTimer timer_;
    HelperAnswer answer_;
    QByteArray output_;
    bool overflowed_ = false;
    bool timedOut_ = false;
    bool answered_ = false;
};

} // namespace

void askHelperProgram(QObject *context, const HelperQuestion &question, HelperAnswer answer)
{
    new HelperRun(context, question, std::move(answer));
}

} // namespace orvenka
