// A course's detail page as a person meets it, over an in-process stand-in: a course of videos,
// articles, sections and an infographic on each of its three tabs, and a course without contents (its
// empty panel, also at 700 wide). The course is the page's argument, so it is the shot's own, in the
// shot's language.

#include "page_shots.h"

#include "core/common/widgets/v_scrollable_tab.h"
#include "core/responsive/responsive_scroll.h"
#include "features/library/presentation/widgets/l_course_content.h"

#include "async.h"
#include "library_pages_testbed.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

// The picture comes back as encoded PNG bytes, so the page has to decode it like any other image;
// that is why courseShot waits on decoding() at its end. The circle scales with the size: for 640
// by 360 its centre lies at (448, 144) with a radius of 108.
QByteArray picture(QColor from, QColor to, QSize size)
{
    // A QImage built from a size starts with undefined pixels. The gradient fills the whole
    // rectangle first, and the translucent circle then blends over known colours.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.fillRect(image.rect(), fill);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.4), size.height() * 0.3, size.height() * 0.3);
    // Painting ends before save() reads the image, so that no painter is still active on it when
    // it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Both strings are UTF-8 literals that this struct points to without owning, so they must outlive
// it.
struct Words {
    const char* english;
    const char* french;
};

// The category decides more than a label: "video" also gives the item a video address built from
// its id, so item 11 gets one ending in 11.mp4, while other categories leave videoUrl unset.
CourseContent item(bool french, qint64 id, Words name, const char* category, double hours, bool withPicture = false)
{
    CourseContent content;
    content.id = id;
    content.name = QString::fromUtf8(french ? name.french : name.english);
    content.description = french ? QStringLiteral("Une courte leçon du cours, avec un exercice à la fin.")
                                 : QStringLiteral("A short lesson of the course, with an exercise at the end.");
    content.slideCategory = QString::fromUtf8(category);
    content.completionTime = hours;
    content.writeDate = QStringLiteral("2025-03-05 14:00:00");
    if (content.slideCategory == u"video") {
        content.videoUrl = QStringLiteral("https://media.velmora.example/videos/%1.mp4").arg(id);
    }
    if (withPicture) {
        content.image1920 = picture(QColor(0x42, 0xA5, 0xF5), QColor(0x1A, 0x23, 0x7E), QSize(640, 360));
    }
    return content;
}

// Starts from an ordinary item and then turns it into a section. The description has to be cleared
// after item() returns, because item() fills one in for whatever it builds.
CourseContent sectionOf(bool french, qint64 id, Words name)
{
    CourseContent content = item(french, id, name, "document", 0);
    content.description.clear();
    content.isCategory = true;
    return content;
}

// The counters are plain fields set by hand, and nothing here derives them from the contents.
// Whoever adds or removes an item has to look at them too.
Course fullCourse(bool french)
{
    Course course;
    course.id = 1;
    course.displayName = french ? QStringLiteral("Les bases de la méthodologie de recherche")
                                : QStringLiteral("Basics of Research Methodology");
    course.descriptionHtml = french ? QStringLiteral("<p>Un cours pratique sur la méthodologie de recherche, avec de courtes "
                                                     "vidéos, des lectures et des exercices pour planifier une étude.</p>")
                                    : QStringLiteral("<p>A practical course on research methodology, with short videos, "
                                                     "readings and exercises to plan a study.</p>");
    course.descriptionShort = french ? QStringLiteral("<p>Planifier une étude, de la <b>question</b> à la méthode.</p>")
                                     : QStringLiteral("<p>Plan a study from the <b>question</b> to the method.</p>");
    course.nbrVideo = 3;
    course.nbrArticle = 2;
    course.nbrDocument = 1;
    course.writeDate = QStringLiteral("2025-03-05 14:00:00");
    course.image1920 = picture(QColor(0x1E, 0x88, 0xE5), QColor(0x0D, 0x2B, 0x4F), QSize(1280, 560));
    // The list is flat, and its order carries the structure: section 10 stands before items 11 to
    // 13, and section 14 before items 15 to 17. Items 11, 13 and 17 carry a picture, in addition
    // to the course's own.
    course.contents = {
        sectionOf(french, 10, {"Getting started", "Pour commencer"}),
        item(french, 11, {"What is research?", "Qu'est-ce que la recherche ?"}, "video", 0.25, true),
        item(french, 12, {"Choosing a research question", "Choisir une question de recherche"}, "article", 0.5),
        item(french, 13, {"The research cycle", "Le cycle de la recherche"}, "infographics", 0.1, true),
        sectionOf(french, 14, {"Designing the study", "Concevoir l'étude"}),
        item(french, 15, {"Qualitative or quantitative?", "Qualitatif ou quantitatif ?"}, "video", 1.5),
        item(french, 16, {"Sampling explained", "L'échantillonnage expliqué"}, "document", 0.5),
        item(french, 17, {"Ethics in practice", "L'éthique en pratique"}, "video", 0.4, true),
    };
    return course;
}

// Title, descriptions and picture stay as in the full course. The counters are zeroed along with
// the list, since clearing the contents leaves them untouched.
Course emptyCourse(bool french)
{
    Course course = fullCourse(french);
    course.contents.clear();
    course.nbrVideo = course.nbrArticle = course.nbrDocument = 0;
    return course;
}

// The stage returns this through a shared pointer, so the testbed stays alive after the stage has
// run. The page is a plain pointer that this struct does not delete.
struct CourseBed {
    test::LibraryPagesTestbed bed;
    LibraryCourseDetailPage* page = nullptr;
};

// Compares the language and ignores the territory, so fr_FR and fr_CA both give French. Any other
// locale gets the English texts.
bool isFrench(const QWidget& window)
{
    return window.locale().language() == QLocale::French;
}

// 0: the top of the page; 1 and 2: the Articles or the Videos tab, scrolled to the tab strip. The empty
// course is pictured scrolled to its strip as well.
PageShot courseShot(std::function<Course(bool french)> course, int tab, bool scrollToTabs,
                    std::vector<QSize> sizes = {QSize(900, 700), QSize(2560, 1440)})
{
    // The course is passed as a function because its language is known only once the stage
    // receives its window. The lambda copies its arguments, as it runs long after this call has
    // returned.
    return {.stage =
                [course, tab, scrollToTabs](QWidget& window) {
                    auto bed = std::make_shared<CourseBed>();
                    bed->page = bed->bed.openCourse(window, course(isFrench(window)));
                    LCourseContent* content = bed->page->content();
                    // Shown in the window, so its tabs read the window's language.
                    QCoreApplication::processEvents();
                    // Tab 0 needs no click, since the page is pictured as it opens. Of the other
                    // values, 1 picks Articles and anything higher picks Videos.
                    if (tab > 0) {
                        const QString label = content->labelOf(tab == 1 ? CourseContentTab::articles : CourseContentTab::videos);
                        QWidget* button = content->tabs()->tab(label);
                        // Tabs are found by their label in the window's language. A missing one
                        // stops the shot, which would otherwise show the wrong tab under this
                        // shot's name.
                        if (!button) {
                            throw std::runtime_error("course shot: no tab " + label.toStdString());
                        }
                        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                        // The tab takes its selected colours over 200 ms.
                        QTest::qWait(300);
                    }
                    QCoreApplication::processEvents();
                    if (scrollToTabs) {
                        auto* scroll = bed->page->findChild<ResponsiveScroll*>();
                        // The strip's position is measured inside the scrolled widget, so it does
                        // not depend on the current scroll offset. A strip at 600 gives a scroll
                        // value of 520, which leaves 80 pixels above it; the scroll bar clamps
                        // values outside its range.
                        const int top = content->tabs()->mapTo(scroll->widget(), QPoint()).y();
                        // The contents' header above the strip stays in view.
                        scroll->verticalScrollBar()->setValue(top - 80);
                        QCoreApplication::processEvents();
                    }
                    // repaint() paints at once instead of queueing, so the contents have been
                    // drawn at their final scroll position before the wait below asks whether
                    // pictures are still being decoded.
                    content->repaint();
                    if (!test::waitUntil([content] { return !content->images().decoding(); })) {
                        throw std::runtime_error("course shot: the pictures were never decoded");
                    }
                    return bed;
                },
            .sizes = std::move(sizes),
            .themes = {Brightness::light, Brightness::dark}};
}

// These constants exist for their initialisers, which register the shots while the program starts.
// The stages themselves run later, when a shot is taken.
const bool all = addPageShot(QStringLiteral("library_course"), QStringLiteral("all"), courseShot(fullCourse, 0, false));
const bool articles = addPageShot(QStringLiteral("library_course"), QStringLiteral("articles"), courseShot(fullCourse, 1, true));
const bool videos = addPageShot(QStringLiteral("library_course"), QStringLiteral("videos"), courseShot(fullCourse, 2, true));
// A size list given here replaces the default one, so the two usual sizes are repeated beside the
// narrow one. Tab 0 with scrolling on moves to the strip without clicking a tab.
const bool empty = addPageShot(QStringLiteral("library_course"), QStringLiteral("empty"),
                               courseShot(emptyCourse, 0, true, {QSize(900, 700), QSize(2560, 1440), QSize(700, 900)}));

} // namespace
} // namespace velmora::gallery
