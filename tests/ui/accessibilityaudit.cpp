/*
 * Finds the elements of a window that a screen reader or keyboard user could not identify. audit()
 * makes two passes with one Walker: the first goes down the accessibility tree and looks at what
 * can be acted on, the second goes down the visual items and looks at what Tab stops on. Both add
 * to the same list and share a set of objects already reported, so the order of the passes decides
 * which problem an element is listed under. report() turns the list into text for a failed test.
 */
#include "accessibilityaudit.h"

#include "ui/symbols.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>

namespace AccessibilityAudit {

namespace {

using Role = QAccessible::Role;

// Roles that are something to press, tick, type into or choose by themselves.
bool isControlRole(Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

// These roles also serve for entries that only show something, so isInteractive() asks acts() as
// well before it wants a name.
bool isEntryRole(Role role)
{
    return role == QAccessible::ListItem || role == QAccessible::Cell ||
           role == QAccessible::TreeItem || role == QAccessible::Row;
}

// A list or grid entry counts when it does something: pressed, toggled or focused.
bool acts(QAccessibleInterface* iface)
{
    // Being focusable is enough; the action names are read only for an entry that the keyboard
    // cannot reach.
    if (iface->state().focusable)
        return true;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        const QStringList names = actions->actionNames();
        return names.contains(QAccessibleActionInterface::pressAction()) ||
               names.contains(QAccessibleActionInterface::toggleAction());
    }
    return false;
}

bool isInteractive(QAccessibleInterface* iface)
{
    const Role role = iface->role();
    return isControlRole(role) || (isEntryRole(role) && acts(iface));
}

QString roleName(Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    // A value the enum does not list has no key, and its number is shown instead.
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

QString segment(QAccessibleInterface* iface)
{
    const QString name = iface->text(QAccessible::Name).simplified();
    QString text = roleName(iface->role());
    // Keeps a step of the path short: a name over 40 characters becomes its first 39 and an
    // ellipsis.
    if (!name.isEmpty())
        text += u" «"_qs + (name.size() > 40 ? name.left(39) + u'…' : name) + u'»';
    return text;
}

// Both spellings of each known icon, its own name and its material name, since either could end up
// as an accessible name. Built on first use and kept.
const QSet<QString>& symbolWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString& name : Symbols::knownNames()) {
            set.insert(name);
            set.insert(Symbols::materialName(name));
        }
        return set;
    }();
    return words;
}

struct Walker {
    QList<Finding> findings;
    QSet<const QObject*> reported;

    void add(const QString& problem, const QString& path, QObject* object)
    {
        // An object is listed once, under the first problem found. A finding without an object
        // cannot be matched to an earlier one, so it is added each time.
        if (object && reported.contains(object))
            return;
        reported.insert(object);
        findings.append({problem, path + u"   ← "_qs + describe(object), object});
    }

    void walk(QAccessibleInterface* iface, const QString& parentPath, int depth)
    {
        // An invisible element hides its whole branch. The depth limit ends the recursion should
        // the tree loop back on itself.
        if (!iface || !iface->isValid() || depth > 200 || iface->state().invisible)
            return;
        const QString path =
            parentPath.isEmpty() ? segment(iface) : parentPath + u" › "_qs + segment(iface);
        // OLVANE_A11Y_DUMP=1 prints the tree as a screen reader walks it.
        if (qEnvironmentVariableIsSet("OLVANE_A11Y_DUMP"))
            qInfo().noquote() << path;
        if (isInteractive(iface)) {
            const QString name = iface->text(QAccessible::Name);
            if (name.trimmed().isEmpty())
                add(u"sans nom"_qs, path, iface->object());
            else if (isGenericName(name))
                add(u"nom générique"_qs, path, iface->object());
        }
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), path, depth + 1);
    }

    // What Tab stops on must tell what it is, even when nothing in the tree said so.
    void walkStops(QQuickItem* item)
    {
        // Cuts the whole branch: a hidden, disabled or fully transparent parent takes its children
        // out of the check.
        if (!item->isVisible() || !item->isEnabled() || qFuzzyIsNull(item->opacity()))
            return;
        if (item->activeFocusOnTab()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
            // Without an interface the role stays NoRole, so the stop is reported as having no
            // role. The role is tested before the name, which gives one problem per stop.
            const Role role = iface ? iface->role() : QAccessible::NoRole;
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            const QString path = iface ? segment(iface) : QString();
            if (role == QAccessible::NoRole || role == QAccessible::Client)
                add(u"arrêt clavier sans rôle"_qs, path, item);
            else if (name.trimmed().isEmpty())
                add(u"arrêt clavier sans nom"_qs, path, item);
            else if (isGenericName(name))
                add(u"arrêt clavier au nom générique"_qs, path, item);
        }
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            walkStops(child);
    }
};

} // namespace

// An empty name, one without a single letter such as "›" or "12", a stock word in either case, and
// an icon name all count as generic. Icon names are compared as written, so "star.fill" matches
// but "Star.Fill" is not lowered to it.
bool isGenericName(const QString& name)
{
    static const QSet<QString> generic = {
        u"image"_qs, u"icon"_qs,      u"icône"_qs,    u"icone"_qs,     u"button"_qs, u"bouton"_qs,
        u"item"_qs,  u"élément"_qs,   u"graphic"_qs,  u"rectangle"_qs, u"text"_qs,   u"texte"_qs,
        u"label"_qs, u"menu item"_qs, u"untitled"_qs, u"sans titre"_qs};
    const QString plain = name.simplified();
    if (plain.isEmpty())
        return true;
    if (std::none_of(plain.begin(), plain.end(), [](QChar c) { return c.isLetter(); }))
        return true;
    return generic.contains(plain.toLower()) || symbolWords().contains(plain);
}

QString describe(const QObject* object)
{
    if (!object)
        return u"(aucun objet)"_qs;
    // The QML engine adds a suffix to the class names it generates: "IconButton_QMLTYPE_12" or
    // "IconButton_QMLTYPE_12_QML_34" becomes "IconButton".
    static const QRegularExpression generated(u"(_QML(TYPE)?_\\d+)+$"_qs);
    QString text = QString::fromLatin1(object->metaObject()->className()).remove(generated);
    if (!object->objectName().isEmpty())
        text += u'#' + object->objectName();
    if (const QQmlContext* context = qmlContext(object); context && context->baseUrl().isValid())
        text += u" ("_qs + context->baseUrl().fileName() + u')';
    return text;
}

QList<Finding> audit(QQuickWindow* window)
{
    Walker walker;
    // The tree goes first: a nameless button met here is "sans nom", and the pass over the
    // keyboard stops then skips it.
    walker.walk(QAccessible::queryAccessibleInterface(window), QString(), 0);
    walker.walkStops(window->contentItem());
    return walker.findings;
}

QString report(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& finding : findings)
        lines.append(finding.problem + u" : "_qs + finding.path);
    return lines.join(u'\n');
}

} // namespace AccessibilityAudit
