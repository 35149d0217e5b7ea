#include "softshapes.h"

#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>

void qml_register_types_OlvaneApps();

// Registers the module's types and gives every engine that imports it the soft-shape images.
class OlvaneAppsPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit OlvaneAppsPlugin(QObject* parent = nullptr)
        : QQmlEngineExtensionPlugin(parent)
    {
        // Keeps the registration linked in from the static library.
        volatile auto registration = &qml_register_types_OlvaneApps;
        Q_UNUSED(registration);
    }

    void initializeEngine(QQmlEngine* engine, const char* uri) override
    {
        Q_UNUSED(uri);
        if (!engine->imageProvider(u"soft"_qs))
            engine->addImageProvider(u"soft"_qs, new SoftShapeProvider);
    }
};

#include "olvaneappsplugin.moc"
