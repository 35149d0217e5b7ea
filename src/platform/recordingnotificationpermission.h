#pragma once

#include "notificationpermission.h"

#include <QList>
#include <QPointer>
#include <utility>

// Records the requests. Answers each one from the event loop with automaticAnswer when set;
// otherwise keeps them until respond().
class RecordingNotificationPermission : public NotificationPermission
{
public:
    int requestCount = 0;
    std::optional<bool> automaticAnswer;

    void request(QObject* context, Answer answer) override
    {
        ++requestCount;
        if (automaticAnswer) {
            QMetaObject::invokeMethod(
                context,
                [answer = std::move(answer), granted = *automaticAnswer] { answer(granted); },
                Qt::QueuedConnection);
            return;
        }
        m_pending.append({context, std::move(answer)});
    }

    // Answers every request still waiting whose context is alive.
    void respond(bool granted)
    {
        const QList<Pending> pending = std::exchange(m_pending, {});
        for (const Pending& request : pending)
            if (request.context)
                request.answer(granted);
    }
    qsizetype pendingCount() const { return m_pending.size(); }
    // As new: nothing counted, nothing waiting.
    void forget()
    {
        requestCount = 0;
        m_pending.clear();
    }

private:
    struct Pending {
        QPointer<QObject> context;
        Answer answer;
    };
    QList<Pending> m_pending;
};
