// The application's pictures: drawn in the light theme's colours, shown in the theme in effect.

#include "core/common/widgets/v_svg_picture.h"
#include "core/theme/app_theme.h"
#include "core/theme/themed_svg.h"

#include "themed_window.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QStringList pictures()
{
    QStringList found;
    for (const QString& folder : {QStringLiteral(":/logo"), QStringLiteral(":/images"), QStringLiteral(":/svgs")}) {
        // Without the Subdirectories flag the iterator lists the files directly in the folder, so
        // a picture in a nested folder is not found here.
        QDirIterator it(folder, {QStringLiteral("*.svg")});
        while (it.hasNext()) {
            found << it.next();
        }
    }
    return found;
}

// Every colour a picture uses is one the dark theme replaces (or one it keeps on purpose): a new
// picture with another colour would stay light in the dark theme.
TEST(Pictures, UseOnlyTheThemesColours)
{
    const AppTheme light = AppTheme::light();
    // QColor::name() writes "#rrggbb" in lower case. Both these names and the colours found in the
    // files are put in upper case, so the spelling in a picture does not matter.
    const QSet<QString> allowed{
        light.colors.primary.name().toUpper(),      light.colors.primaryContainer.name().toUpper(),
        light.colors.onPrimaryContainer.name().toUpper(), light.colors.surface.name().toUpper(),
        light.colors.surfaceContainer.name().toUpper(), light.colors.surfaceContainerHighest.name().toUpper(),
        light.colors.outlineVariant.name().toUpper(), light.colors.onSurface.name().toUpper(),
        light.colors.onSurfaceVariant.name().toUpper(), light.colors.error.name().toUpper(),
        light.custom.success.name().toUpper(),      light.custom.accent.name().toUpper(),
    };
    const QStringList all = pictures();
    // With no pictures found the loop below would check nothing and still pass. Lower this number
    // when pictures are removed.
    ASSERT_GE(all.size(), 14);
    // The word boundary keeps the first six digits of a longer run, such as an eight-digit colour,
    // from counting as a match.
    const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{6}\\b"));
    for (const QString& path : all) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The Google mark keeps its own four colours in both themes, on purpose.
        const bool brandMark = path.endsWith(QStringLiteral("/google_g.svg"));
        // For the exempt picture an empty text is searched, so the loop body does not run; the
        // check that it loads still applies to it.
        for (auto match = colour.globalMatch(brandMark ? QString() : text); match.hasNext();) {
            const QString used = match.next().captured().toUpper();
            EXPECT_TRUE(allowed.contains(used)) << path.toStdString() << " uses " << used.toStdString();
        }
        const VSvgPicture picture(path, 100);
        EXPECT_TRUE(picture.isValid()) << path.toStdString();
    }
}

TEST(Pictures, TakeTheRolesOfTheThemeInEffectInOnePass)
{
    const AppTheme light = AppTheme::light();
    const AppTheme dark = AppTheme::dark();
    const QString path = QStringLiteral(":/svgs/messages.svg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray drawn = file.readAll();

    // The light theme has nothing to replace, so the bytes must come back exactly as they are in
    // the file.
    EXPECT_EQ(themedSvg(path, light), drawn);
    const QByteArray inDark = themedSvg(path, dark);
    // The light theme's primaryContainer, which the dark theme draws in another colour.
    EXPECT_FALSE(inDark.contains("#E1F5FE"));
    // Both dark colours have to be in the result. Were the roles replaced one after another, a
    // dark colour equal to some other role's light colour could be replaced a second time.
    EXPECT_TRUE(inDark.contains(dark.colors.primaryContainer.name().toUpper().toLatin1()));
    EXPECT_TRUE(inDark.contains(dark.colors.surface.name().toUpper().toLatin1()));
    // A colour is seven characters before and after, '#' and six digits, so any change in length
    // means something else was altered.
    EXPECT_EQ(inDark.size(), drawn.size()) << "colour for colour, nothing else touched";
    EXPECT_TRUE(themedSvg(QStringLiteral(":/svgs/none.svg"), dark).isEmpty());
}

TEST(Pictures, ATintedPictureIsDrawnInTheTintOnly)
{
    test::ThemedWindow window(Brightness::dark);
    // The tint is given as a role, a pointer to a member of the colour scheme, and not as a fixed
    // colour; the window's theme supplies the value.
    auto* logo = window.add(new VSvgPicture(QStringLiteral(":/logo/home.svg"), 40, ThemeColor(&ColorScheme::primary)));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(logo->size(), QSize(40, 40));
    const QImage image = logo->grab().toImage();
    const QColor primary = AppTheme::dark().colors.primary;
    int tinted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Exact matches count, so the blended pixels along the edges of the strokes are left
            // out.
            tinted += image.pixelColor(x, y) == primary ? 1 : 0;
        }
    }
    // At one image pixel for each widget pixel there are 1600 in all, so the mark has to fill a
    // little over 9 percent of the square.
    EXPECT_GT(tinted, 150) << "the mark is drawn in the tint";
    // The point belongs to this drawing at 40 pixels; another size or a redrawn mark needs a new
    // one.
    EXPECT_EQ(image.pixelColor(18, 30), primary) << "on the V's stroke";
}

} // namespace
} // namespace velmora
