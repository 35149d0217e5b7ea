/*
 * Turns starting at login on and off through one desktop entry file in the user's autostart
 * folder. Nothing is remembered apart from the program path: status() looks at the file at each
 * call, registerItem() writes it whole and unregisterItem() deletes it. The last two answer
 * std::nullopt on success, else an error text to show.
 */
#include "loginitem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString configHome()
{
    // The base directory specification ignores a relative value.
    const QString fromEnvironment = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    return QDir::homePath() + u"/.config"_qs;
}

// Whether the [Desktop Entry] group says Hidden=true.
bool isHidden(const QByteArray& content)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Any other group header ends the main group, so a Hidden key in a later group has no
            // effect.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        // The first Hidden key of the group decides; a commented "#Hidden" does not match, since
        // the "#" stays in the key.
        if (equals > 0 && line.left(equals).trimmed() == "Hidden")
            return line.mid(equals + 1).trimmed() == "true";
    }
    return false;
}

} // namespace

LoginItem::~LoginItem() = default;

AutostartLoginItem::AutostartLoginItem(QString program)
    : m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
{
}

QString AutostartLoginItem::entryPath()
{
    return configHome() + u"/autostart/olvaneapps.desktop"_qs;
}

// Two passes whose order matters: the second doubles the backslashes added by the first. For
// example a$b% becomes "a\$b%%" with its quotes, then "a\\$b%%" in the file.
QString AutostartLoginItem::execArgument(const QString& argument)
{
    // Inside double quotes a backslash escapes ", `, $ and itself; % starts a field code.
    QString quoted = u"\""_qs;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // The string escapes of the file format apply on top of the quoting.
    QString escaped;
    for (const QChar c : quoted) {
        if (c == u'\\')
            escaped += u"\\\\"_qs;
        else if (c == u'\n')
            escaped += u"\\n"_qs;
        else if (c == u'\t')
            escaped += u"\\t"_qs;
        else if (c == u'\r')
            escaped += u"\\r"_qs;
        else
            escaped += c;
    }
    return escaped;
}

QString AutostartLoginItem::entryContent(const QString& program)
{
    return u"[Desktop Entry]\n"
           "Type=Application\n"
           "Name=OlvaneApps\n"
           "Exec="_qs +
           execArgument(program) +
           u"\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n"_qs;
}

LoginItem::Status AutostartLoginItem::status() const
{
    QFile entry(entryPath());
    if (!QFileInfo(entry).isFile())
        return Status::notRegistered;
    // An entry that exists but cannot be read counts as enabled.
    if (entry.open(QIODevice::ReadOnly) && isHidden(entry.readAll()))
        return Status::notRegistered;
    return Status::enabled;
}

std::optional<QString> AutostartLoginItem::registerItem()
{
    const QString folder = QFileInfo(entryPath()).absolutePath();
    if (!QDir().mkpath(folder))
        return u"impossible de créer le dossier %1"_qs.arg(folder);
    QSaveFile entry(entryPath());
    if (!entry.open(QIODevice::WriteOnly))
        return u"impossible d'écrire %1 : %2"_qs.arg(entryPath(), entry.errorString());
    // The result needs no check here: QSaveFile remembers a failed write and commit() then fails,
    // leaving any earlier entry untouched. The new content has no Hidden key, so registering also
    // enables an entry that was hidden.
    entry.write(entryContent(m_program).toUtf8());
    if (!entry.commit())
        return u"impossible d'écrire %1 : %2"_qs.arg(entryPath(), entry.errorString());
    return std::nullopt;
}

std::optional<QString> AutostartLoginItem::unregisterItem()
{
    QFile entry(entryPath());
    // exists() follows links and is false for a dangling one, hence the second test: such a link
    // is still removed. With no entry at all, there is nothing to do and that is a success.
    if (!QFileInfo::exists(entryPath()) && !QFileInfo(entryPath()).isSymLink())
        return std::nullopt;
    if (!entry.remove())
        return u"impossible de supprimer %1 : %2"_qs.arg(entryPath(), entry.errorString());
    return std::nullopt;
}
