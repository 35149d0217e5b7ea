#pragma once

#include "loginitem.h"

#include <QStringList>

// Records what was asked of the login item; answers with a chosen failure when one is set.
class RecordingLoginItem : public LoginItem
{
public:
    // "register" and "unregister", in order.
    QStringList calls;
    Status currentStatus = Status::notRegistered;
    // Returned by the next calls, which then leave the status as it is.
    std::optional<QString> failure;

    Status status() const override { return currentStatus; }
    std::optional<QString> registerItem() override { return record(u"register"_qs, true); }
    std::optional<QString> unregisterItem() override { return record(u"unregister"_qs, false); }

private:
    std::optional<QString> record(const QString& call, bool enable)
    {
        calls.append(call);
        if (failure)
            return failure;
        currentStatus = enable ? Status::enabled : Status::notRegistered;
        return std::nullopt;
    }
};
