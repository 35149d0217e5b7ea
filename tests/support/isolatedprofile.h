#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points every per-user location (settings, data, the cloud store, autostart) at a fresh
// temporary folder. Create it before anything reads a preference or the store.
class IsolatedProfile
{
public:
    IsolatedProfile()
    {
        qputenv("XDG_CONFIG_HOME", QByteArray(m_dir.filePath(u"config"_qs).toUtf8()));
        qputenv("XDG_DATA_HOME", QByteArray(m_dir.filePath(u"data"_qs).toUtf8()));
        qputenv("XDG_CACHE_HOME", QByteArray(m_dir.filePath(u"cache"_qs).toUtf8()));
        qputenv("OLVANE_CLOUD_DIR", QByteArray(m_dir.filePath(u"cloud"_qs).toUtf8()));
    }

    QString path() const { return m_dir.path(); }
    QString cloudDirectory() const { return m_dir.filePath(u"cloud"_qs); }

private:
    QTemporaryDir m_dir;
};
