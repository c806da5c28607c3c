// The research paper card: plain, hovered look, in selection mode selected and not, and a paper with
// little to show.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_articles_card.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEnterEvent>

namespace velmora::gallery {
namespace {

// Builds two sample articles and registers a builder that sets VArticlesCard out on a Sheet in
// three sections. The builder reads the locale name once and passes it to both sample functions,
// so the cards of one picture share a language. The cards are created with the sheet as parent and
// then placed by row. The hovered card is the exception to building everything at once: its look
// is left to a callback in whenShown, which sends it an enter event and then moves its animation
// to the end.
Article paper(const QString& language)
{
    // Only the exact name "fr" selects French. A name with a region, such as "fr_CA", compares
    // unequal and gets the English text.
    const bool french = language == u"fr";
    Article article;
    article.id = 7;
    article.title = french ? QStringLiteral("Exemples résolus et réussite en statistique : une étude dans trois écoles")
                           : QStringLiteral("Worked examples and achievement in introductory statistics: a three-school study");
    article.authors = QStringLiteral("Amara Okafor, Jonas Lindqvist, Mei Tanaka");
    article.abstract =
        french ? QStringLiteral("Nous comparons deux méthodes d'enseignement de la statistique dans trois écoles, avec 412 "
                                "élèves suivis pendant une année. Les élèves formés par des exemples résolus ont obtenu de "
                                "meilleurs résultats à l'examen final que ceux formés par des cours magistraux seuls, et "
                                "l'écart tient après ajustement sur les acquis antérieurs.")
               : QStringLiteral("We compare two teaching methods for introductory statistics across three schools, with 412 "
                                "students followed over one academic year. Students taught with worked examples scored "
                                "higher on the final examination than those taught with lectures alone, and the difference "
                                "held after adjusting for prior achievement and school.");
    article.publishedDate = QStringLiteral("2024-03-18");
    article.journal = QStringLiteral("Journal of Statistics Education");
    article.url = QStringLiteral("https://example.org/abstract/7");
    article.fullTextUrl = QStringLiteral("https://example.org/full/7.pdf");
    // Five addresses with three different endings (png, jpg, jpeg) give the card several pictures
    // to deal with, where sparse() gives none.
    article.imageUrls = {QStringLiteral("https://example.org/a.png"), QStringLiteral("https://example.org/b.jpg"),
                         QStringLiteral("https://example.org/c.jpeg"), QStringLiteral("https://example.org/d.png"),
                         QStringLiteral("https://example.org/e.png")};
    return article;
}

// Sets just a title, an empty abstract and the full text address. The other fields keep the
// defaults of Article, so this card has to lay itself out without authors, date, journal or
// pictures.
Article sparse(const QString& language)
{
    Article article;
    article.title = language == u"fr" ? QStringLiteral("Note sur les tailles d'effet") : QStringLiteral("A note on effect sizes");
    article.abstract = QString();
    article.fullTextUrl = QStringLiteral("https://example.org/full/8.pdf");
    return article;
}

// The initializer calls add during static initialization, and the bool exists to give that call a
// place at namespace scope. The lambda captures nothing, so it can run at a later time with
// whatever context it is handed.
const bool registered = add(QStringLiteral("articles_card"), [](const Context& c) -> QWidget* {
    const QString language = c.texts.localeName();
    auto* sheet = new Sheet(c.parent);
    auto* hovered = new VArticlesCard(paper(language), {}, sheet);
    // The pointer is captured by value because the local variable is gone once the builder has
    // returned. The card must still exist when the callback runs.
    c.whenShown.push_back([hovered] {
        // The hovered look, at the end of its animation.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack. The time is set after it, which makes the picture independent of how fast
        // the machine runs the animation.
        QCoreApplication::sendEvent(hovered, &enter);
        hovered->animation().setCurrentTime(VArticlesCard::kAnimationMs);
    });
    sheet->section(QStringLiteral("VArticlesCard · plain, hovered"),
                   row({new VArticlesCard(paper(language), {}, sheet), hovered}, true));
    // The two cards differ in isSelected alone, which the second leaves at its default. Both get a
    // callback that does nothing, so there is something to call without changing the picture.
    sheet->section(QStringLiteral("VArticlesCard · selection mode: selected, not selected"),
                   row({new VArticlesCard(paper(language), {.isSelected = true, .onSelect = [](const Article&) {}, .selectionMode = true}, sheet),
                        new VArticlesCard(paper(language), {.onSelect = [](const Article&) {}, .selectionMode = true}, sheet)},
                       true));
    // The blank widget takes the second place, so this row holds two items like the rows above it.
    sheet->section(QStringLiteral("VArticlesCard · no journal, no abstract, full text only"),
                   row({new VArticlesCard(sparse(language), {}, sheet), new QWidget(sheet)}, true));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
