#pragma once

#include "clipboard.h"

#include <QList>
#include <optional>

// Records what the application put on the clipboard, and keeps it as the clipboard would.
class RecordingClipboard : public Clipboard
{
public:
    struct Operation {
        enum class Kind { clear, setText };
        Kind kind;
        QString text;
        bool operator==(const Operation&) const = default;
    };

    QList<Operation> operations;
    // The clipboard's content: nothing after clear().
    std::optional<QString> text;
    // Whether it takes the texts it is given (false: as if there were no clipboard).
    bool takesText = true;

    void clear() override
    {
        operations.append({Operation::Kind::clear, {}});
        text.reset();
    }
    bool setText(const QString& newText) override
    {
        operations.append({Operation::Kind::setText, newText});
        if (takesText)
            text = newText;
        return takesText;
    }
};
