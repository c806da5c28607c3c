/*
 * Lays out a course's detail page as one column, after which two things still move: the items
 * under the tabs and a delayed viewed mark. A tab click goes through selectTab(), which changes
 * tab_, to showTab(), which replaces the cards or the empty panel and ends in retranslate(), where
 * counts and labels are written. A language change enters at retranslate() and leaves the cards in
 * place. The first show event may start the timer, whose firing sends one event to LibraryBloc.
 * The header and the cards share images_.
 */
#include "features/library/presentation/widgets/l_course_content.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/widgets/l_course_content_card.h"
#include "features/library/presentation/widgets/l_course_header.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_scrollable_tab.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/services/research/research_service.h"
#include "core/theme/tokens.h"
#include "core/utils/single_shot_timer.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kInformationPadding = 10;
constexpr int kBlockGap = 20;
constexpr int kTitleGap = 16;
constexpr int kSmallGap = 10;
constexpr int kItemGap = 16;
constexpr int kListEnd = 40;
// The icon sits in the middle of the square, so (36 - 20) / 2 = 8 pixels of tint show on each
// side.
constexpr qreal kIconSquare = 36;
constexpr qreal kIcon = 20;
constexpr qreal kIllustrationWidth = 120;
constexpr qreal kLabelOpacity = 0.6;

// A small icon on a square of its colour's tint.
QWidget* iconSquare(const QString& name, QWidget* parent)
{
    auto* square = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.12), .radius = tokens::radiusSmall},
                                parent);
    square->setFixedSize(int(kIconSquare), int(kIconSquare));
    auto* layout = new QHBoxLayout(square);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VIcon(name, kIcon, ThemeColor(&ComponentColors::primaryText), square), 0, Qt::AlignCenter);
    return square;
}

// Hands back the label it was given, so a label can be made, set up and stored in one expression.
// Plain text matters for names that come from the course: one holding "<b>" is shown as typed
// instead of being read as markup.
VLabel* wrapped(VLabel* label)
{
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The initialisers rely on the order in which the members are declared: course_ is filled first,
// so playlist_ is read from the member and not from the moved-from parameter, and dependencies_
// comes before images_, which takes its loader from it.
LCourseContent::LCourseContent(Course course, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), course_(std::move(course)), playlist_(getVideos(course_)), dependencies_(std::move(dependencies)),
      images_(dependencies_.images)
{
    // A timer passed in is not taken over; one made here is a child of the page and goes with it.
    viewedTimer_ = dependencies_.viewedTimer ? dependencies_.viewedTimer : new PreciseSingleShotTimer(this);
    connect(viewedTimer_, &SingleShotTimer::fired, this, &LCourseContent::sendViewedMark);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LCourseHeader(images_, course_, this));
    column->addWidget(buildInformation());
    // The gap is added together with the block, so a course without contents keeps a single gap of
    // 20 between the information and the content header.
    if (!course_.contents.empty()) {
        about_ = buildAbout();
        column->addSpacing(kBlockGap);
        column->addWidget(about_);
    }
    column->addSpacing(kBlockGap);
    column->addWidget(buildContentHeader());
    column->addSpacing(kSmallGap);
    // Made without tabs, since their labels depend on the language; retranslate() fills them in. A
    // click comes back as a label, which selectTab() turns into a tab.
    tabs_ = new VScrollableTab({}, std::nullopt, [this](const QString& label) { selectTab(label); }, this);
    column->addWidget(tabs_);
    column->addSpacing(kItemGap);
    // The items have a widget and layout of their own, so showTab() can add and drop cards without
    // touching the page's column, and they can be 16 apart while the column's own spacing stays 0.
    auto* items = new QWidget(this);
    list_ = new QVBoxLayout(items);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(kItemGap);
    column->addWidget(items);
    column->addSpacing(kListEnd);
    column->addStretch(1);

    // Registered after the content header and the tabs are built, because retranslate() uses
    // itemsCount_, tabCount_ and tabs_ without a null check.
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    showTab();
}

LCourseContent::~LCourseContent()
{
    // Leaving the page within the delay sends nothing.
    if (viewedTimer_) {
        // The QPointer is null if a timer passed in was deleted first. Such a timer can also
        // outlive the page, so it is disconnected as well as stopped.
        viewedTimer_->stop();
        disconnect(viewedTimer_, nullptr, this, nullptr);
    }
}

QWidget* LCourseContent::buildInformation()
{
    auto* block = new VSurface({.fill = ThemeColor(&ColorScheme::surface), .radius = 0,
                                .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow), .blur = 6,
                                                        .offset = {0, -1}}},
                               this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(kInformationPadding, kInformationPadding, kInformationPadding, kInformationPadding);
    column->setSpacing(0);
    auto* name = wrapped(new VLabel(course_.displayName, textTheme().headlineMedium.withWeight(700),
                                    ThemeColor(&ColorScheme::onSurface), block));
    name->setObjectName(QStringLiteral("courseName"));
    column->addWidget(name);
    column->addSpacing(kSmallGap);
    column->addWidget(new VTruncateText(course_.descriptionHtml, kDescriptionLimit, false, dependencies_.server, block));
    column->addSpacing(kSmallGap);

    auto* updated = new VSurface({.border = ThemeColor(&ColorScheme::outlineVariant), .radius = tokens::radiusMedium}, block);
    auto* row = new QHBoxLayout(updated);
    row->setContentsMargins(kSmallGap, kSmallGap, kSmallGap * 2, kSmallGap);
    row->setSpacing(kSmallGap);
    row->addWidget(iconSquare(QStringLiteral("schedule"), updated));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = new VLabel(QString(), textTheme().labelSmall,
                             ThemeColor(&ColorScheme::onSurface).withOpacity(kLabelOpacity), updated);
    label->setObjectName(QStringLiteral("lastUpdatedLabel"));
    keepTranslated(label, [label](const AppLocalizations& texts) { label->setText(texts.library().libraryCourseLastUpdated()); });
    texts->addWidget(label);
    lastUpdated_ = new VLabel(courseUpdatedDate(course_.writeDate), textTheme().bodyMedium.withWeight(600),
                              ThemeColor(&ColorScheme::onSurface), updated);
    lastUpdated_->setObjectName(QStringLiteral("lastUpdated"));
    lastUpdated_->setTextFormat(Qt::PlainText);
    texts->addWidget(lastUpdated_);
    row->addLayout(texts);
    // Aligned left, the bordered box stays as wide as its contents; without the flag the column
    // would stretch it across the page.
    column->addWidget(updated, 0, Qt::AlignLeft);
    column->addSpacing(kBlockGap);
    column->addWidget(new LCourseCountsLine(course_, block));
    return block;
}

QWidget* LCourseContent::buildAbout()
{
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("about"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(kInformationPadding, 0, kInformationPadding, 0);
    column->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(kSmallGap);
    titleRow->addWidget(new VIcon(QStringLiteral("info"), kIcon, ThemeColor(&ComponentColors::primaryText), block));
    auto* title = wrapped(new VLabel(QString(), textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), block));
    keepTranslated(title, [title](const AppLocalizations& texts) { title->setText(texts.library().libraryCourseAbout()); });
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addSpacing(kTitleGap);
    auto* box = new VSurface({.border = ThemeColor(&ColorScheme::outlineVariant), .radius = tokens::radiusMedium}, block);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(tokens::spaceLg, tokens::spaceLg, tokens::spaceLg, tokens::spaceLg);
    // Sanitised, its pictures only from the server's own origin.
    auto* html = new VHtmlWidget(course_.descriptionShort,
                                 {.textStyle = textTheme().bodyMedium, .server = dependencies_.server}, box);
    html->setObjectName(QStringLiteral("aboutText"));
    inside->addWidget(html);
    column->addWidget(box);
    return block;
}

// Leaves itemsCount_ and tabCount_ empty for retranslate() to write, so it has to run before the
// first call of that.
QWidget* LCourseContent::buildContentHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kInformationPadding, 0, kInformationPadding, 0);
    row->setSpacing(kSmallGap + 2);
    row->addWidget(iconSquare(QStringLiteral("menu_book"), header));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = wrapped(new VLabel(QString(), textTheme().titleMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface), header));
    keepTranslated(title, [title](const AppLocalizations& texts) { title->setText(texts.library().libraryCourseContent()); });
    texts->addWidget(title);
    itemsCount_ = wrapped(new VLabel(QString(), textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), header));
    itemsCount_->setObjectName(QStringLiteral("itemsCount"));
    texts->addWidget(itemsCount_);
    row->addLayout(texts, 1);
    auto* pill = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.12), .radius = 99}, header);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(12, 4, 12, 4);
    tabCount_ = new VLabel(QString(), textTheme().labelMedium.withWeight(600), ThemeColor(&ComponentColors::primaryText), pill);
    tabCount_->setObjectName(QStringLiteral("tabCount"));
    pillRow->addWidget(tabCount_);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    return header;
}

// The labels double as keys: retranslate() gives them to the tab bar and selectTab() compares
// clicks with them, so both must take them from here.
QString LCourseContent::labelOf(CourseContentTab tab) const
{
    const LibraryTexts& texts = l10n(this).library();
    switch (tab) {
    case CourseContentTab::articles:
        return texts.libraryCourseTabArticles();
    case CourseContentTab::videos:
        return texts.libraryCourseTabVideos();
    case CourseContentTab::all:
        break;
    }
    return texts.libraryCourseTabAll();
}

// Works from course_ and tab_ alone, so it serves a language change and a tab change alike. With
// 12 contents, 3 of them under Videos, itemsCount_ is given 12 whatever the tab, while the pill on
// Videos shows 3 and the tab's label in lower case.
void LCourseContent::retranslate()
{
    const LibraryTexts& texts = l10n(this).library();
    itemsCount_->setText(texts.libraryCourseItems(qint64(course_.contents.size())));
    // The selection first, so the tabs made in the new language come selected, without animating.
    tabs_->setSelectedTab(labelOf(tab_));
    tabs_->setTabs({labelOf(CourseContentTab::all), labelOf(CourseContentTab::articles), labelOf(CourseContentTab::videos)});
    tabs_->setAccessibleName(texts.libraryCourseTabsName());
    const QString label = labelOf(tab_).toLower();
    tabCount_->setText(QStringLiteral("%1 %2").arg(contentsOf(course_, tab_).size()).arg(label));
    if (empty_) {
        empty_->setTitle(texts.libraryCourseEmptyTitle());
        empty_->setSubtitle(texts.libraryCourseEmptySubtitle(label));
    }
}

// Matches the label against those of the current language. The label of the tab already selected,
// or one that fits no tab, changes nothing, so a repeated click does not rebuild the cards.
void LCourseContent::selectTab(const QString& label)
{
    for (const CourseContentTab tab : {CourseContentTab::all, CourseContentTab::articles, CourseContentTab::videos}) {
        if (labelOf(tab) == label && tab != tab_) {
            tab_ = tab;
            showTab();
            return;
        }
    }
}

void LCourseContent::showTab()
{
    for (LCourseContentCard* card : cards_) {
        // Deleted later, so that a card is not destroyed while one of its own events may still be
        // running. It is hidden until then, because a layout gives hidden widgets no room and the
        // old cards would otherwise stand above the new ones.
        card->deleteLater();
        card->hide();
    }
    cards_.clear();
    if (empty_) {
        empty_->deleteLater();
        empty_->hide();
        // retranslate() tests this pointer, so it must not keep naming a panel that waits to be
        // deleted.
        empty_ = nullptr;
    }
    const std::vector<CourseContent> listed = contentsOf(course_, tab_);
    // The widget that carries list_, made in the constructor; it becomes the parent of the new
    // cards.
    auto* items = list_->parentWidget();
    for (const CourseContent& content : listed) {
        // Each card gets the videos of the whole course, not just those of the tab. It also
        // borrows images_, a member that is destroyed before QWidget deletes its children, so a
        // card must not use it in its destructor.
        auto* card = new LCourseContentCard(content, playlist_, {.images = &images_, .server = dependencies_.server}, items);
        list_->addWidget(card);
        cards_.push_back(card);
    }
    if (listed.empty()) {
        empty_ = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/library.svg"), kIllustrationWidth)},
                                items);
        list_->addWidget(empty_);
    }
    // Comes last, because a new empty panel is made without texts and the pill still counts the
    // previous tab.
    retranslate();
}

void LCourseContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page appears again, so the flag limits the check to the
    // first. It is set whatever the check finds: a person who signs in later is not considered
    // when the page is shown again.
    if (!viewedChecked_) {
        viewedChecked_ = true;
        startViewedMark();
    }
}

// Chooses the partner to add and starts the wait. The id is stored now, so the mark names the
// partner of the first showing even if the signed-in person changes during the wait.
void LCourseContent::startViewedMark()
{
    const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(dependencies_.users->state().get());
    // Nobody signed in, or a person without a partner: there is nobody to add to the viewers.
    if (!signedIn || !signedIn->user.partner) {
        return;
    }
    const qint64 partner = signedIn->user.partner->id;
    // A course without a list counts as viewed by nobody. Partner 7 stops here with the viewers 3
    // and 7, but goes on with 3 alone or with no list.
    const std::vector<qint64> viewers = course_.viewedPartnerIds.value_or(std::vector<qint64>{});
    if (std::find(viewers.begin(), viewers.end(), partner) != viewers.end()) {
        return;
    }
    partnerId_ = partner;
    viewedTimer_->start(kViewedDelay);
}

// Clearing partnerId_ after sending makes a second firing do nothing. The same check covers a
// firing before startViewedMark() has chosen a partner.
void LCourseContent::sendViewedMark()
{
    if (!partnerId_) {
        return;
    }
    dependencies_.library->add(std::make_shared<const LibraryAddViewedCourse>(course_.id, *partnerId_));
    partnerId_.reset();
}

} // namespace velmora
