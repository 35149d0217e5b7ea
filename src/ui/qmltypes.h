/*
 * Registers C++ types with QML through small structs that are not meant to be instantiated:
 * QML_FOREIGN names the real type, and the other macros say how QML sees it. Model types become
 * value types, services owned elsewhere become named but uncreatable types, and two services
 * become singletons fetched through WindowManager from the engine that asks. A type registered
 * here can then be used in properties and bindings without its own header including QML.
 */
#pragma once

// QML names for the core types. The core stays free of QML; these foreign declarations make its
// values and objects known to the engine.

#include "model/appcategory.h"
#include "model/appitem.h"
#include "model/portfolioitem.h"
#include "model/videoitem.h"
#include "services/cloudsyncservice.h"
#include "services/colorextractionservice.h"
#include "services/greetingservice.h"
#include "services/interesttracker.h"
#include "services/smartcollection.h"
#include "services/smartcollectionservice.h"
#include "services/systemservices.h"
#include "state/appservices.h"
#include "state/portfolioviewmodel.h"
#include "state/preferencestore.h"
#include "state/tints.h"
#include "windowmanager.h"

#include <QQmlEngine>
#include <QQmlParserStatus>

struct AppCategoryForeign {
    Q_GADGET
    QML_FOREIGN(AppCategory)
    QML_VALUE_TYPE(appCategory)
};

struct AppItemForeign {
    Q_GADGET
    QML_FOREIGN(AppItem)
    QML_VALUE_TYPE(appItem)
};

struct VideoItemForeign {
    Q_GADGET
    QML_FOREIGN(VideoItem)
    QML_VALUE_TYPE(videoItem)
};

struct PortfolioItemForeign {
    Q_GADGET
    QML_FOREIGN(PortfolioItem)
    QML_VALUE_TYPE(portfolioItem)
};

struct SmartCollectionForeign {
    Q_GADGET
    QML_FOREIGN(SmartCollection)
    QML_VALUE_TYPE(smartCollection)
};

struct BackgroundTintForeign {
    Q_GADGET
    QML_FOREIGN(BackgroundTint)
    QML_VALUE_TYPE(backgroundTint)
};

// Anonymous, so that QML knows the base type but cannot create it by name; the name
// PortfolioViewModel belongs to the subclass below, which sets the services.
struct PortfolioViewModelForeign {
    Q_GADGET
    QML_FOREIGN(PortfolioViewModel)
    QML_ANONYMOUS
};

// A window's state made by QML: it takes the services of its engine before any property is set.
class EnginePortfolioViewModel : public PortfolioViewModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(PortfolioViewModel)

public:
    // The engine is found through the object's QML context, which is not set yet while the
    // constructor runs.
    void classBegin() override { setServices(WindowManager::of(qmlEngine(this)).services()); }
    // Pure virtual in QQmlParserStatus, so it has to be defined even with nothing to do.
    void componentComplete() override {}
};

struct GreetingServiceForeign {
    Q_GADGET
    QML_FOREIGN(GreetingService)
    QML_NAMED_ELEMENT(GreetingService)
    QML_UNCREATABLE("Owned by the portfolio state.")
};

struct InterestTrackerForeign {
    Q_GADGET
    QML_FOREIGN(InterestTracker)
    QML_NAMED_ELEMENT(InterestTracker)
    QML_UNCREATABLE("Owned by the portfolio state.")
};

struct ColorExtractionServiceForeign {
    Q_GADGET
    QML_FOREIGN(ColorExtractionService)
    QML_NAMED_ELEMENT(ColorExtractionService)
    QML_UNCREATABLE("Owned by the portfolio state.")
};

struct SmartCollectionServiceForeign {
    Q_GADGET
    QML_FOREIGN(SmartCollectionService)
    QML_NAMED_ELEMENT(SmartCollectionService)
    QML_UNCREATABLE("Owned by the portfolio state.")
};

struct CloudSyncServiceForeign {
    Q_GADGET
    QML_FOREIGN(CloudSyncService)
    QML_NAMED_ELEMENT(CloudSyncService)
    QML_UNCREATABLE("One per process.")
};

// The services of the engine's application, as singletons owned by C++.
struct SystemServicesForeign {
    Q_GADGET
    QML_FOREIGN(SystemServices)
    QML_NAMED_ELEMENT(SystemServices)
    QML_SINGLETON

public:
    // The engine calls this instead of constructing an object, and gets the instance the
    // application already has.
    static SystemServices* create(QQmlEngine* engine, QJSEngine*)
    {
        SystemServices* services = &WindowManager::of(engine).services().system();
        // Without this the engine would take ownership of the singleton and delete an object that
        // belongs to the services.
        QJSEngine::setObjectOwnership(services, QJSEngine::CppOwnership);
        return services;
    }
};

struct PreferenceStoreForeign {
    // QML code reaches this type as Preferences, not by its C++ name.
    Q_GADGET
    QML_FOREIGN(PreferenceStore)
    QML_NAMED_ELEMENT(Preferences)
    QML_SINGLETON

public:
    static PreferenceStore* create(QQmlEngine* engine, QJSEngine*)
    {
        PreferenceStore* store = &WindowManager::of(engine).services().preferences();
        // Same ownership rule as for SystemServices: the store must survive the engine.
        QJSEngine::setObjectOwnership(store, QJSEngine::CppOwnership);
        return store;
    }
};
