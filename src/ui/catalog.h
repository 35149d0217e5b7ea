#pragma once

#include "model/appcategory.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>

class AppServices;

// Catalogue constants, the process-wide accent and small conversions the views need.
class Catalog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<AppCategory> categories READ categories CONSTANT)
    Q_PROPERTY(QColor accentTint READ accentTint NOTIFY accentTintChanged)
    Q_PROPERTY(QColor defaultAccent READ defaultAccent CONSTANT)
    // The author's name after "de", elided as French writes it: "d'Olvané".
    Q_PROPERTY(QString ofAuthor READ ofAuthor CONSTANT)

public:
    explicit Catalog(AppServices& services, QObject* parent = nullptr);
    static Catalog* create(QQmlEngine* engine, QJSEngine*);

    // The five categories in display order.
    QList<AppCategory> categories() const;
    // The category with that raw value, or undefined.
    Q_INVOKABLE QVariant category(const QString& rawValue) const;

    // The accent of every window and glass shadow, following the tint preference.
    QColor accentTint() const;
    QColor defaultAccent() const;
    static QString ofAuthor();
    // One of the twelve named colours ("blue", "orange"...) for the light or dark palette;
    // transparent for an unknown name.
    Q_INVOKABLE QColor namedColor(const QString& name, bool dark = false) const;

Q_SIGNALS:
    void accentTintChanged();

private:
    AppServices& m_services;
};
