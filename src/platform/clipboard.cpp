/*
 * Passes clear and setText on to QClipboard, after checking on each call that the application
 * object is a QGuiApplication.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// QGuiApplication::clipboard() needs a platform integration, which a core-only process lacks.
QClipboard* systemClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

Clipboard::~Clipboard() = default;

void SystemClipboard::clear()
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->clear();
}

bool SystemClipboard::setText(const QString& text)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // True means the text was handed to QClipboard; it is not read back to confirm.
    return true;
}
