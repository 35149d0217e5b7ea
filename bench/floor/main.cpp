// The floor the app's start-up and memory are measured against: the smallest Qt Quick window
// with a line of text, built with the same Qt and renderer choice.

#include "platform/graphics.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickView>

Q_LOGGING_CATEGORY(lcStartup, "olvane.startup", QtWarningMsg)

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !hasRenderingGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(u"qrc:/floor/Floor.qml"_qs));
    view.resize(1200, 760);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [] { qCInfo(lcStartup) << "first frame" << QDateTime::currentMSecsSinceEpoch(); },
        Qt::SingleShotConnection);
    view.show();
    return QGuiApplication::exec();
}
