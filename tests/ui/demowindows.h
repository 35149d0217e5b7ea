#pragma once

#include "app/demoserver.h"
#include "state/portfoliosite.h"
#include "state/preferencestore.h"
#include "testservices.h"
#include "ui/windowmanager.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QString>
#include <memory>

// Real main windows on the bundled demo portfolio, served on loopback: a window manager on an
// engine of its own with the test's services, the first-run sheet already seen, and closing the
// last window never quits.
struct DemoWindows {
    DemoServer demo;
    std::unique_ptr<TestServices> test;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<WindowManager> windows;

    // Empty when ready; otherwise why the demo server could not start.
    QString start()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        test = std::make_unique<TestServices>();
        test->services().preferences().setHasSeenOnboarding(true);
        if (!demo.start(DemoServer::defaultRootFolder()))
            return demo.errorString();
        setPortfolioBaseURL(demo.baseURL());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        windows = std::make_unique<WindowManager>(engine.get(), test->services());
        windows->setQuitOnLastMainWindowClosed(false);
        return {};
    }
};
