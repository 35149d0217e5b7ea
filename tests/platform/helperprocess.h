#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Runs the helper child process to its end.
struct HelperRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

inline HelperRun
runHelper(const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OLVANE_PLATFORM_HELPER), arguments);
    if (!process.waitForFinished(120000))
        qFatal("platform helper did not finish");
    return {process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Starts the helper and leaves it running.
inline std::unique_ptr<QProcess>
startHelper(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(OLVANE_PLATFORM_HELPER), arguments);
    if (!process->waitForStarted(30000))
        qFatal("platform helper did not start");
    return process;
}

// Reads the child's output until a whole line arrives; empty when the child ended first.
inline QByteArray readLine(QProcess& process)
{
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(60000))
            return process.canReadLine() ? process.readLine().trimmed() : QByteArray();
    }
    return process.readLine().trimmed();
}
