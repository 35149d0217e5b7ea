#pragma once

class QCoreApplication;

// The interface is French whatever the system language, so Qt's own messages (transport errors,
// standard dialogs) are loaded in French too.
void installTranslations(QCoreApplication& app);
