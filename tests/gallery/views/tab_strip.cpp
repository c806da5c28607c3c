// The tab strip, the horizontal list (loaded and loading) and the collapsible section.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_collapsible_section.h"
#include "core/common/widgets/v_horizontal_list_view.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace velmora::gallery {
namespace {

// A stand-in for a course tile of the library.
class Tile : public QWidget {
public:
    // Lays its parts out by hand in a fixed 180 by 120 box. The label is 152 wide with 14 on
    // either side (14 + 152 + 14 = 180), and it runs from 62 to 110, which leaves 10 below it.
    Tile(const QString& title, QWidget* parent) : QWidget(parent)
    {
        // The height matches the 120 given to the lists below; change them together. The label's
        // geometry and the painted square also rely on this size, as no layout would move them.
        setFixedSize(180, 120);
        auto* label = new VLabel(title, textTheme().titleSmall, std::nullopt, this);
        // A long title breaks into lines within the label's 152 pixels instead of running past the
        // tile's edge.
        label->setWordWrap(true);
        label->setGeometry(14, 62, 152, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read on each paint, so a repaint after a theme change uses the new colours.
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.colors.outlineVariant, 1));
        painter.setBrush(theme.colors.surfaceContainerLow);
        // A pen is centred on its path, so a one-pixel line on the bare rectangle would lose its
        // outer half to the widget's edge. Moved in by half a pixel, the path runs from 0.5 to
        // 179.5 across and the line fills the outermost pixels exactly.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // Without this the square would get the tile's outline too.
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primaryContainer);
        // The square ends at 14 + 36 = 50, which leaves 12 above the label's top at 62.
        painter.drawRoundedRect(QRectF(14, 14, 36, 36), 10, 10);
    }
};

const bool registered = add(QStringLiteral("tab_strip"), [](const Context& c) -> QWidget* {
    // An exact match, as in the step wizard's texts: any locale name but "fr" gets the English
    // ones.
    const bool french = c.texts.localeName() == u"fr";
    // Both languages list the same eight tabs in the same order, so an index means the same tab in
    // either; the tab strip below relies on it.
    const QStringList tabs = french ? QStringList{QStringLiteral("Tous"), QStringLiteral("Méthodologie"),
                                                  QStringLiteral("Statistique"), QStringLiteral("Rédaction"),
                                                  QStringLiteral("Revue de littérature"), QStringLiteral("Éthique"),
                                                  QStringLiteral("Présentation"), QStringLiteral("Publication")}
                                    : QStringList{QStringLiteral("All"), QStringLiteral("Methodology"),
                                                  QStringLiteral("Statistics"), QStringLiteral("Writing"),
                                                  QStringLiteral("Literature review"), QStringLiteral("Ethics"),
                                                  QStringLiteral("Presenting"), QStringLiteral("Publishing")};
    const QStringList courses = french ? QStringList{QStringLiteral("Concevoir un questionnaire"),
                                                     QStringLiteral("Statistique pour débutants"),
                                                     QStringLiteral("Écrire une revue"), QStringLiteral("Citer ses sources"),
                                                     QStringLiteral("Présenter sa thèse"), QStringLiteral("Publier un article")}
                                       : QStringList{QStringLiteral("Designing a survey"), QStringLiteral("Statistics for beginners"),
                                                     QStringLiteral("Writing a review"), QStringLiteral("Citing your sources"),
                                                     QStringLiteral("Presenting a thesis"), QStringLiteral("Publishing a paper")};
    auto* sheet = new Sheet(c.parent);
    // The value comes from the list itself, so it equals one of the tabs in both languages:
    // "Statistics" or "Statistique". The callback ignores the tab it is given.
    auto* strip = new VScrollableTab(tabs, tabs[2], [](const QString&) {}, sheet);
    sheet->section(QStringLiteral("VScrollableTab"), strip);

    const QString title = french ? QStringLiteral("Cours populaires") : QStringLiteral("Popular courses");
    const QString subtitle = french ? QStringLiteral("Choisis par les chercheurs de votre programme")
                                    : QStringLiteral("Chosen by researchers in your program");
    // The loading list gets the same title, subtitle and height as the loaded one, but no builders
    // and no item count, so the two differ only in their content.
    sheet->section(QStringLiteral("VHorizontalListView · loaded, loading"),
                   column({new VHorizontalListView({.title = title,
                                                    .subtitle = subtitle,
                                                    .itemBuilder = [courses](int i, QWidget* parent) -> QWidget* {
                                                        // The list of courses is captured by copy, since the
                                                        // view may build tiles after this function has
                                                        // returned and a reference to the local list would
                                                        // dangle. The item count is taken from the same
                                                        // list, so six courses mean indices 0 to 5.
                                                        return new Tile(courses[i], parent);
                                                    },
                                                    .separatorBuilder = [](QWidget* parent) -> QWidget* {
                                                        // An empty widget serves as the gap; the parent it
                                                        // is given owns it.
                                                        auto* gap = new QWidget(parent);
                                                        gap->setFixedWidth(12);
                                                        return gap;
                                                    },
                                                    .itemCount = int(courses.size()),
                                                    .height = 120},
                                                   sheet),
                           new VHorizontalListView({.title = title, .subtitle = subtitle, .isLoading = true, .height = 120},
                                                   sheet)},
                          24));

    auto* field = new VTextFormField({.label = french ? QStringLiteral("Nom préféré") : QStringLiteral("Preferred name")}, sheet);
    // Built like the section beside it and folded only by the callback below.
    auto* collapsed = new VCollapsibleSection(
        french ? QStringLiteral("Parcours académique") : QStringLiteral("Academic background"),
        {new VLabel(french ? QStringLiteral("Masqué") : QStringLiteral("Hidden"), textTheme().bodyMedium, std::nullopt, sheet)},
        sheet);
    // Toggling waits until the window is shown. Moving the clock to the end of the fold at once
    // stops the animation there, so the picture does not catch the section half folded. The
    // pointer is captured by value because the builder has returned by then.
    c.whenShown.push_back([collapsed] {
        collapsed->toggle();
        collapsed->foldAnimation().setCurrentTime(0); // folding runs backward: its end is time 0
    });
    // The first section is not toggled, so it stays as it was built, with its field in it.
    sheet->section(QStringLiteral("VCollapsibleSection · expanded, collapsed"),
                   column({new VCollapsibleSection(french ? QStringLiteral("Informations personnelles")
                                                          : QStringLiteral("Personal information"),
                                                   {field}, sheet),
                           collapsed}));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
