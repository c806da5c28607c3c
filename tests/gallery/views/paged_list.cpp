// The paged list in each of its states: the skeleton of a first page, an empty list, a failed first
// page, more rows coming, a failed later page, the end of the list with its update check (idle,
// checking and counting down), and the button back to the top.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/avatar_painter.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/network/connection_checker.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>

#include <QFontMetrics>
#include <QVBoxLayout>
#include <QScrollBar>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

// Each section gets its own controller and list from listBox(), and the builder then puts the
// controller into the wanted state by appending pages or setting an error. The fetch callback does
// nothing, so no later answer can move a list out of that state. Steps that need a laid-out list,
// such as scrolling to the end or starting an update check, are queued in whenShown in the order
// they must happen. The lists share one connectivity cubit and one set of sample texts.
constexpr int kListHeight = 340;

struct Paper {
    int id;
    QString title;
    QString authors;
    QString date;
};

struct ListSamples {
    QString name;
    QStringList titles;
    QString authors;
    QString date;
    QString emptyTitle;
    QString emptySubtitle;

    // Both sets are function statics, so the returned reference stays valid for callbacks that run
    // after the builder has ended. The match is exact: "fr" gives French, while "fr_FR" would give
    // English.
    static const ListSamples& of(const QString& language)
    {
        static const ListSamples english{
            .name = QStringLiteral("Papers"),
            .titles = {QStringLiteral("Sampling design and bias in household surveys"),
                       QStringLiteral("A review of open peer review in the life sciences"),
                       QStringLiteral("Measuring reading fluency in multilingual classrooms"),
                       QStringLiteral("Soil carbon under rotational grazing: a field study")},
            .authors = QStringLiteral("A. Moreau, K. Osei and L. Brandt"),
            .date = QStringLiteral("12 Mar 2026"),
            .emptyTitle = QStringLiteral("No Papers Yet"),
            .emptySubtitle = QStringLiteral("Papers you add to your project appear here."),
        };
        static const ListSamples french{
            .name = QStringLiteral("Articles"),
            .titles = {QStringLiteral("Plan d'échantillonnage et biais dans les enquêtes ménages"),
                       QStringLiteral("Revue de l'évaluation ouverte par les pairs en sciences de la vie"),
                       QStringLiteral("Mesurer la fluidité de lecture dans les classes multilingues"),
                       QStringLiteral("Carbone du sol et pâturage tournant : une étude de terrain")},
            .authors = QStringLiteral("A. Moreau, K. Osei et L. Brandt"),
            .date = QStringLiteral("12 mars 2026"),
            .emptyTitle = QStringLiteral("Aucun article pour l'instant"),
            .emptySubtitle = QStringLiteral("Les articles ajoutés à votre projet apparaissent ici."),
        };
        return language == QStringLiteral("fr") ? french : english;
    }
};

// Ids start at 1 and the titles repeat in turn: with four titles, id 5 gives index (5 - 1) % 4 =
// 0, the first title again.
QList<Paper> papers(const ListSamples& s, int count)
{
    QList<Paper> list;
    for (int id = 1; id <= count; ++id) {
        list.append({id, s.titles[(id - 1) % s.titles.size()], s.authors, s.date});
    }
    return list;
}

// A row as a feature draws one: a round initial, a semi-bold title, the authors and the date.
VPagedRows<Paper> paperRows()
{
    // The height must agree with what paint draws: a title line, an authors line, the padding
    // above and below, and a small gap between the lines. It ignores the paper, so all rows are
    // equally high.
    return {.height = [](const Paper&, int, int) {
                return QFontMetrics(textTheme().titleSmall.font()).height() +
                       QFontMetrics(textTheme().bodySmall.font()).height() + 2 * int(tokens::spaceMd) +
                       int(tokens::spaceXs);
            },
            .paint = [](QPainter& painter, const VPagedRowContext& row, const Paper& paper, int) {
                const QRect r = row.rect.adjusted(int(tokens::spaceLg), int(tokens::spaceMd), -int(tokens::spaceLg),
                                                  -int(tokens::spaceMd));
                // The 36 pixel circle is centred on the row by starting 18 above its middle: a
                // centre at y 40 puts its top at 22.
                const QRect initial(r.left(), r.center().y() - 18, 36, 36);
                paintAvatar(painter, initial,
                            {.letter = QString::number(paper.id),
                             .background = row.theme.colors.primaryContainer,
                             .foreground = row.theme.colors.onPrimaryContainer,
                             .font = textTheme().titleSmall.font()},
                            row.widget->devicePixelRatioF());
                // Set before the title is elided below, because that measurement takes the
                // painter's current font.
                painter.setFont(textTheme().titleSmall.font());

                const QFontMetrics dateMetrics(textTheme().bodySmall.font());
                const int dateWidth = dateMetrics.horizontalAdvance(paper.date);
                // The date is measured first so the title can stop short of it. The text starts
                // after the circle and its gap, and ends one large space before the date.
                const QRect text = r.adjusted(36 + int(tokens::spaceMd), 0, -dateWidth - int(tokens::spaceLg), 0);
                painter.setPen(row.theme.colors.onSurface);
                painter.drawText(text, Qt::AlignTop | Qt::AlignLeft,
                                 QFontMetrics(painter.font()).elidedText(paper.title, Qt::ElideRight, text.width()));
                painter.setFont(textTheme().bodySmall.font());
                painter.setPen(row.theme.colors.onSurfaceVariant);
                painter.drawText(text, Qt::AlignBottom | Qt::AlignLeft, paper.authors);
                painter.drawText(r, Qt::AlignTop | Qt::AlignRight, paper.date);
                // The divider uses the full row rectangle, not the padded one, so it runs from
                // edge to edge. QRect's bottom is the last pixel row inside, which keeps the line
                // within this row.
                painter.setPen(withOpacity(row.theme.colors.outlineVariant, 0.6));
                painter.drawLine(row.rect.bottomLeft(), row.rect.bottomRight());
            },
            .text = [](const Paper& paper, int) {
                return QStringList{paper.title, paper.authors, paper.date}.join(QStringLiteral(", "));
            }};
}

class SilentConnection final : public ConnectionChecker {
public:
    // Each call hands out a new stream on which nothing is ever reported here, so no connection
    // change can disturb the pictures.
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

struct ListBox {
    PagingController<Paper>* controller;
    VInfiniteScrolling* list;
};

// Callers choose the options that make their state; fetchPage and name are overwritten here
// whatever they pass. Both must be set before the options are moved into the list. The controller
// belongs to the context's parent, so it outlives this call.
ListBox listBox(const Context& c, AppInternetConnectionCubit& connectivity, VInfiniteScrollingOptions options = {})
{
    auto* controller = new PagingController<Paper>(0, c.parent);
    options.fetchPage = [](PageFetch) {};
    // The name is copied into the lambda, so it does not depend on anything local to this call.
    options.name = [name = ListSamples::of(c.texts.localeName()).name](const AppLocalizations&) { return name; };
    auto* list = new VInfiniteScrolling(*controller, paperRows(), std::move(options), connectivity);
    list->setFixedHeight(kListHeight);
    return {controller, list};
}

void scrollToEnd(const Context& c, VInfiniteScrolling* list)
{
    // The scroll bar's maximum depends on the laid-out rows, so it is read when the callback runs,
    // not when it is queued.
    c.whenShown.push_back([list] {
        QScrollBar* bar = list->listView()->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
}

const bool registered = add(QStringLiteral("paged_list"), [](const Context& c) -> QWidget* {
    const ListSamples& s = ListSamples::of(c.texts.localeName());
    auto* connectivity = new AppInternetConnectionCubit(std::make_shared<SilentConnection>(), 0ms, c.parent);
    auto* sheet = new Sheet(c.parent);

    // The controller is left without a page or an error, so the list keeps waiting for its first
    // page.
    sheet->section(QStringLiteral("First page · skeleton"), listBox(c, *connectivity, {.showSkeleton = true}).list);

    ListBox empty = listBox(c, *connectivity, {.noItemsFoundBuilder = [&s] {
        auto* view = new QWidget;
        auto* stack = new QVBoxLayout(view);
        // Equal stretches here and at the end keep the picture and texts in the middle of the
        // list's height.
        stack->addStretch(1);
        stack->addWidget(new VSvgPicture(QStringLiteral(":/svgs/library.svg"), 120), 0, Qt::AlignHCenter);
        stack->addSpacing(int(tokens::spaceLg));
        stack->addWidget(new VLabel(s.emptyTitle, componentText().emptyTitle), 0, Qt::AlignHCenter);
        stack->addSpacing(int(tokens::spaceXs));
        stack->addWidget(new VLabel(s.emptySubtitle, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant)), 0,
                         Qt::AlignHCenter);
        stack->addStretch(1);
        return view;
    }});
    // An empty last page says that loading is over with nothing found; without it the list would
    // still be waiting.
    empty.controller->appendLastPage({});
    sheet->section(QStringLiteral("No items"), empty.list);

    ListBox failed = listBox(c, *connectivity);
    // With no items before it, the error counts as a failure of the first page. The later-page
    // section sets the same error after 25 papers.
    failed.controller->setError(QStringLiteral("Connection refused"));
    sheet->section(QStringLiteral("First page failed"), failed.list);

    ListBox more = listBox(c, *connectivity);
    // appendPage(), unlike appendLastPage(), leaves another page expected. As the fetch never
    // delivers it, the loading row at the end stays.
    more.controller->appendPage(papers(s, 25), 25);
    scrollToEnd(c, more.list);
    sheet->section(QStringLiteral("Next page loading · scroll button"), more.list);

    ListBox laterFailed = listBox(c, *connectivity);
    laterFailed.controller->appendPage(papers(s, 25), 25);
    laterFailed.controller->setError(QStringLiteral("Connection refused"));
    scrollToEnd(c, laterFailed.list);
    sheet->section(QStringLiteral("Later page failed"), laterFailed.list);

    ListBox end = listBox(c, *connectivity);
    end.controller->appendLastPage(papers(s, 12));
    scrollToEnd(c, end.list);
    sheet->section(QStringLiteral("All caught up"), end.list);

    // An hour to settle keeps the check in its running state for as long as the picture takes.
    ListBox checking = listBox(c, *connectivity, {.updateCheckTiming = {.settle = 1h}});
    checking.controller->appendLastPage(papers(s, 3));
    scrollToEnd(c, checking.list);
    c.whenShown.push_back([list = checking.list] { list->updateCheck().run([] {}); });
    sheet->section(QStringLiteral("Checking for updates"), checking.list);

    // The check settles at once, and the hour-long tick then holds the countdown at its first
    // value, so the picture is the same each time.
    ListBox countdown = listBox(c, *connectivity, {.updateCheckTiming = {.settle = 0ms, .tick = 1h}});
    countdown.controller->appendLastPage(papers(s, 3));
    scrollToEnd(c, countdown.list);
    c.whenShown.push_back([list = countdown.list] {
        list->updateCheck().run([] {});
        // Lets the zero-length settle delay elapse, so the countdown has replaced the checking
        // state. That can change the content's height, so the list is scrolled to its end again.
        QCoreApplication::processEvents();
        QScrollBar* bar = list->listView()->verticalScrollBar();
        bar->setValue(bar->maximum());
    });
    sheet->section(QStringLiteral("Update check cooling down"), countdown.list);
    return sheet;
});

} // namespace
} // namespace velmora::gallery
