#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A tmpfs of a given size mounted on a folder, for writes that must fail the way a full or
// read-only disk makes them fail. Mounting needs the right to mount (root in the test
// container); when it is refused, isMounted() is false and why() says so.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& folder, qint64 bytes)
        : m_folder(folder)
    {
        m_mounted =
            run({u"-t"_qs, u"tmpfs"_qs, u"-o"_qs, u"size=%1"_qs.arg(bytes), u"tmpfs"_qs, folder});
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(u"umount"_qs, {u"-l"_qs, m_folder});
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }

    bool setReadOnly(bool readOnly)
    {
        return m_mounted &&
               run({u"-o"_qs, readOnly ? u"remount,ro"_qs : u"remount,rw"_qs, m_folder});
    }

private:
    bool run(const QStringList& arguments)
    {
        QProcess mount;
        mount.start(u"mount"_qs, arguments);
        if (!mount.waitForFinished(10000)) {
            m_why = u"mount could not be run: %1"_qs.arg(mount.errorString());
            return false;
        }
        if (mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            m_why = u"mount refused: %1"_qs.arg(
                QString::fromLocal8Bit(mount.readAllStandardError()).trimmed());
            return false;
        }
        return true;
    }

    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};
