/*
 * Translates symbol names into Material Icons ligatures through one fixed lookup table.
 * materialName looks up a single name and falls back to a help icon, while knownNames lists the
 * keys, so a new symbol needs only a new row to reach both. The table is built on first use and
 * not changed afterwards.
 */
#include "symbols.h"

#include <QHash>

namespace {

// Matching is exact, dots and case included. Several names may share a ligature, as app and
// square.grid.3x3 both give apps, but a name should appear only once: QHash keeps one value per
// key, so a repeated row would silently replace the earlier one.
const QHash<QString, QString>& table()
{
    // A local static is built once, on the first call, and C++ lets only one thread run that
    // initialisation. Callers can therefore hold the returned reference without copying the table.
    static const QHash<QString, QString> symbols{
        {u"app"_qs, u"apps"_qs},
        {u"app.badge"_qs, u"app_registration"_qs},
        {u"arrow.up.forward"_qs, u"north_east"_qs},
        {u"arrow.up.forward.circle"_qs, u"open_in_new"_qs},
        {u"arrow.up.forward.square"_qs, u"launch"_qs},
        {u"bell"_qs, u"notifications_none"_qs},
        {u"bell.fill"_qs, u"notifications"_qs},
        {u"book"_qs, u"menu_book"_qs},
        {u"calendar"_qs, u"calendar_today"_qs},
        {u"camera"_qs, u"photo_camera"_qs},
        {u"checkmark"_qs, u"check"_qs},
        {u"checkmark.circle.fill"_qs, u"check_circle"_qs},
        {u"chevron.left"_qs, u"chevron_left"_qs},
        {u"chevron.right"_qs, u"chevron_right"_qs},
        {u"chevron.up.chevron.down"_qs, u"unfold_more"_qs},
        {u"circle.lefthalf.fill"_qs, u"contrast"_qs},
        {u"clock"_qs, u"schedule"_qs},
        {u"clock.arrow.circlepath"_qs, u"history"_qs},
        {u"doc.on.doc"_qs, u"content_copy"_qs},
        {u"envelope"_qs, u"mail_outline"_qs},
        {u"exclamationmark.triangle"_qs, u"warning_amber"_qs},
        {u"eye"_qs, u"visibility"_qs},
        {u"figure.run"_qs, u"directions_run"_qs},
        {u"gamecontroller"_qs, u"sports_esports"_qs},
        {u"gearshape"_qs, u"settings"_qs},
        {u"globe"_qs, u"language"_qs},
        {u"hammer"_qs, u"build"_qs},
        {u"house"_qs, u"home"_qs},
        {u"info"_qs, u"info_outline"_qs},
        {u"info.circle"_qs, u"info"_qs},
        {u"iphone"_qs, u"smartphone"_qs},
        {u"line.3.horizontal"_qs, u"menu"_qs},
        {u"macbook"_qs, u"laptop_mac"_qs},
        {u"magnifyingglass"_qs, u"search"_qs},
        {u"magnifyingglass.circle"_qs, u"manage_search"_qs},
        {u"map"_qs, u"map"_qs},
        {u"message"_qs, u"chat_bubble_outline"_qs},
        {u"minus"_qs, u"remove"_qs},
        {u"music.note"_qs, u"music_note"_qs},
        {u"paintbrush"_qs, u"brush"_qs},
        {u"paintpalette"_qs, u"palette"_qs},
        {u"pencil.and.outline"_qs, u"edit_note"_qs},
        {u"person"_qs, u"person_outline"_qs},
        {u"person.fill"_qs, u"person"_qs},
        {u"photo"_qs, u"image"_qs},
        {u"play.circle.fill"_qs, u"play_circle_filled"_qs},
        {u"play.rectangle"_qs, u"ondemand_video"_qs},
        {u"play.rectangle.fill"_qs, u"smart_display"_qs},
        {u"qrcode"_qs, u"qr_code_2"_qs},
        {u"quote.opening"_qs, u"format_quote"_qs},
        {u"sidebar.left"_qs, u"view_sidebar"_qs},
        {u"sparkle"_qs, u"auto_awesome"_qs},
        {u"sparkle.magnifyingglass"_qs, u"saved_search"_qs},
        {u"square"_qs, u"crop_square"_qs},
        {u"square.3.layers.3d"_qs, u"layers"_qs},
        {u"square.and.arrow.up"_qs, u"ios_share"_qs},
        {u"square.grid.2x2"_qs, u"grid_view"_qs},
        {u"square.grid.3x3"_qs, u"apps"_qs},
        {u"square.on.square"_qs, u"filter_none"_qs},
        {u"star"_qs, u"star_outline"_qs},
        {u"star.fill"_qs, u"star"_qs},
        {u"star.slash"_qs, u"remove_circle_outline"_qs},
        {u"tray"_qs, u"inbox"_qs},
        {u"tv"_qs, u"tv"_qs},
        {u"video"_qs, u"videocam"_qs},
        {u"video.badge.star"_qs, u"video_library"_qs},
        {u"wifi.slash"_qs, u"wifi_off"_qs},
        {u"xmark"_qs, u"close"_qs},
        {u"xmark.circle.fill"_qs, u"cancel"_qs},
    };
    return symbols;
}

} // namespace

QString Symbols::materialName(QStringView symbolName)
{
    // An outline symbol and its filled twin have separate rows: star gives star_outline and
    // star.fill gives star. A name without a row, such as star.half, gives help_outline, and so
    // does an empty one.
    return table().value(symbolName.toString(), u"help_outline"_qs);
}

// QHash returns its keys in no fixed order, so the list is sorted to give callers the same
// sequence each time; it is a copy, and the table stays untouched.
QStringList Symbols::knownNames()
{
    QStringList names = table().keys();
    names.sort();
    return names;
}
