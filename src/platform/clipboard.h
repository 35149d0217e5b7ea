#pragma once

#include <QString>

// The user's clipboard.
class Clipboard
{
public:
    virtual ~Clipboard();

    virtual void clear() = 0;
    // Puts the text on the clipboard as plain text; false when there was no clipboard to take it.
    virtual bool setText(const QString& text) = 0;
};

// QClipboard; does nothing in a process without a QGuiApplication (headless tools).
class SystemClipboard : public Clipboard
{
public:
    void clear() override;
    bool setText(const QString& text) override;
};
