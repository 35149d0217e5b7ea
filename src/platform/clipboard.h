#pragma once

#include <QString>
#include <memory>

// The user's clipboard.
class Clipboard
{
public:
    virtual ~Clipboard();

    // The process-wide clipboard: the system's until another is installed (tests install a
    // RecordingClipboard). Installing null restores the system's. Main thread only.
    static Clipboard& instance();
    static void setInstance(std::unique_ptr<Clipboard> clipboard);

    virtual void clear() = 0;
    // Puts the text on the clipboard as plain text.
    virtual void setText(const QString& text) = 0;
};

// QClipboard; does nothing in a process without a QGuiApplication (headless tools).
class SystemClipboard : public Clipboard
{
public:
    void clear() override;
    void setText(const QString& text) override;
};
