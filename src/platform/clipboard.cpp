#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

std::unique_ptr<Clipboard>& installed()
{
    static std::unique_ptr<Clipboard> clipboard;
    return clipboard;
}

// QGuiApplication::clipboard() needs a platform integration, which a core-only process lacks.
QClipboard* systemClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

Clipboard::~Clipboard() = default;

Clipboard& Clipboard::instance()
{
    if (!installed())
        installed() = std::make_unique<SystemClipboard>();
    return *installed();
}

void Clipboard::setInstance(std::unique_ptr<Clipboard> clipboard)
{
    installed() = std::move(clipboard);
}

void SystemClipboard::clear()
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->clear();
}

void SystemClipboard::setText(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(text);
}
