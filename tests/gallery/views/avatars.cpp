// Avatars and flags: the demo person's picture from the in-process stand-in, the letter and icon
// fallbacks with both presence dots at the sizes the screens use, and country flags with the globe
// of an unknown code.

#include "gallery.h"
#include "gallery_demo.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_user_avatar.h"

namespace velmora::gallery {
namespace {

// Builds three sections that try VUserAvatar and VCountryFlag with usable, missing and unreadable
// input. The first section hands the demo person's image loader to each avatar; the second gives
// neither picture nor loader, so what is drawn there rests on the name or the icon. Loading a
// picture can finish after the widget is built, so the last step queues waitForPictures over the
// whole sheet in whenShown.
const bool registered = add(QStringLiteral("avatars"), [](const Context& c) -> QWidget* {
    const DemoPerson& person = demoPerson();
    auto* sheet = new Sheet(c.parent);
    // Radii of 16, 20 and 28 give circles 32, 40 and 56 across. The third avatar hides its status,
    // and the others cover online and offline. The last one is given the bytes "broken", which no
    // image decoder can read, so it shows what remains when a picture is supplied but cannot be
    // decoded.
    sheet->section(QStringLiteral("VUserAvatar · picture"),
                   row({new VUserAvatar({.image = person.avatar, .radius = 16, .name = person.name, .isOnline = true},
                                        person.images),
                        new VUserAvatar({.image = person.avatar, .radius = 20, .name = person.name, .isOnline = false},
                                        person.images),
                        new VUserAvatar({.image = person.avatar, .radius = 28, .name = person.name, .hideStatus = true},
                                        person.images),
                        new VUserAvatar({.image = ImageSource::memory("broken"), .radius = 20, .name = person.name,
                                         .isOnline = true},
                                        person.images)},
                       false, 24));
    // The two names start with a small letter, one of them outside ASCII, which tests how the
    // initial is taken. The third avatar has an empty name and no icon. The last two name an icon
    // and no person, with colours given as members of the theme's colour sets instead of fixed
    // values, so the same lines serve a light and a dark theme.
    sheet->section(QStringLiteral("VUserAvatar · letter · icon"),
                   row({new VUserAvatar({.radius = 16, .name = QStringLiteral("ada"), .isOnline = true}),
                        new VUserAvatar({.radius = 20, .name = QStringLiteral("élise"), .isOnline = false}),
                        new VUserAvatar({.radius = 28, .name = QString(), .hideStatus = true}),
                        new VUserAvatar({.radius = 20,
                                         .icon = QStringLiteral("support_agent"),
                                         .iconColor = ThemeColor(&CustomColors::onAccent),
                                         .backgroundColor = ThemeColor(&CustomColors::accent),
                                         .hideStatus = true}),
                        new VUserAvatar({.radius = 20,
                                         .icon = QStringLiteral("campaign"),
                                         .iconColor = ThemeColor(&ColorScheme::onPrimary),
                                         .backgroundColor = ThemeColor(&ColorScheme::primary),
                                         .isOnline = true})},
                       false, 24));
    // The codes come in small and capital letters ("cm", "FR"), and the first two flags set their
    // own size of 18 by 10 while the rest use the default. The row ends with "xx", which belongs
    // to no country, and with no code at all.
    auto* flagRow = row({new VCountryFlag(QStringLiteral("cm"), {18, 10}, 3), new VCountryFlag(QStringLiteral("FR"), {18, 10}, 3),
                         new VCountryFlag(QStringLiteral("ca")), new VCountryFlag(QStringLiteral("us")),
                         new VCountryFlag(QStringLiteral("sn")), new VCountryFlag(QStringLiteral("jp")),
                         new VCountryFlag(QStringLiteral("ch")), new VCountryFlag(QStringLiteral("br")),
                         new VCountryFlag(QStringLiteral("xx")), new VCountryFlag(QString())},
                        false, 16);
    sheet->section(QStringLiteral("VCountryFlag"), flagRow);
    // Copies the sheet pointer, since the local variable does not outlive the builder. The flags
    // and avatars are already on the sheet by then, so one wait covers them together.
    c.whenShown.push_back([sheet] { waitForPictures(sheet); });
    return sheet;
});

} // namespace
} // namespace velmora::gallery
