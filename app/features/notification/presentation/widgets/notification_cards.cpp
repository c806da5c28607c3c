/*
 * Measures and paints day groups as a label with a column of cards, for a list that only knows
 * rows. rows() hands the list its callbacks; measuring and painting both go through cardHeight and
 * bodyOf, so the room kept for a card is the room it is drawn in. Heights, built bodies, authors'
 * pictures and the time of each card's first drawing are kept by id between calls. Pictures load
 * in the background and ask the view to repaint when they come, and a timer does the same while
 * cards fade in. Theme and texts come from the view, so before setView heights are estimates and
 * the rows' text is empty.
 */
#include "features/notification/presentation/widgets/notification_cards.h"

#include "core/common/rich_text/html_document.h"
#include "core/common/rich_text/rich_text_style.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/common/widgets/avatar_painter.h"
#include "core/common/widgets/v_surface.h"
#include "core/services/images/image_loader.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/clock.h"
#include "core/utils/masks.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/notification_card_texts.h"
#include "l10n/l10n_helper.h"

#include <QAbstractTextDocumentLayout>
#include <QCoro/QCoroTask>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace velmora {

namespace {

constexpr int kPadding = int(tokens::spaceMd);
constexpr int kCardSpacing = int(tokens::spaceSm);
constexpr int kGroupTop = int(tokens::spaceLg);
constexpr int kLabelBelow = int(tokens::spaceSm);
constexpr qreal kBodyLineHeight = 1.3;
constexpr qreal kBodyOpacity = 0.7;
constexpr qreal kAgeOpacity = 0.6;
// Bodies kept built; past it they are built again when drawn.
constexpr std::size_t kKeptBodies = 600;

QFont labelFont()
{
    return textTheme().titleSmall.withWeight(700).font();
}

QFont subjectFont()
{
    return textTheme().titleSmall.withWeight(600).font();
}

QFont ageFont()
{
    return textTheme().labelSmall.font();
}

QFont bodyFont()
{
    return textTheme().bodySmall.font();
}

int bodyLineHeight()
{
    // Rounded up to whole pixels: a font 15 high gives 19.5, so 20.
    return int(std::ceil(QFontMetricsF(bodyFont()).height() * kBodyLineHeight));
}

int subjectHeight()
{
    return QFontMetrics(subjectFont()).height();
}

int groupLabelHeight()
{
    // Must stay the same sum that paintGroup steps through before its first card, or the cards
    // would run past the row or leave a gap below it.
    static const int label = kGroupTop + QFontMetrics(labelFont()).height() + kLabelBelow;
    return label;
}

// Everything the HTML lays out as blocks runs on as one text, each block after a space.
void flowInline(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // Each turn deletes the break before the second block, which joins it to the first, and puts a
    // space there. "A", "B", "C" becomes "A B", "C" and then "A B C"; the count falls by one each
    // time until one block is left.
    while (document.blockCount() > 1) {
        cursor.setPosition(document.findBlockByNumber(1).position());
        cursor.deletePreviousChar();
        cursor.insertText(QStringLiteral(" "));
    }
    // Starts from the remaining block's own format, so what is not set below, such as its
    // alignment, is kept. Proportional line height is given in percent, here 130.
    QTextBlockFormat block = document.begin().blockFormat();
    block.setLineHeight(kBodyLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    block.setIndent(0);
    block.setTextIndent(0);
    block.setTopMargin(0);
    block.setBottomMargin(0);
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(block);
}

} // namespace

// A message's laid-out text. `text` is the colour it was built with, by which bodyOf notices a
// change of theme; `imagesAsked` makes each built document ask for its pictures once.
struct NotificationCards::Body {
    SafeTextDocument document;
    QColor text;
    bool imagesAsked = false;
};

NotificationCards::NotificationCards(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    if (!dependencies_.clock) {
        dependencies_.clock = systemClock();
    }
    fadeTimer_.setInterval(16);
    // About 60 repaints a second while it runs. The timer only asks for the repaint: opacityOf
    // works out the fade and starts and stops the timer.
    connect(&fadeTimer_, &QTimer::timeout, this, [this] {
        if (view_) {
            view_->update();
        }
    });
}

// Defined here because `bodies_` owns Body objects, and destroying them needs the full type, which
// only this file has.
NotificationCards::~NotificationCards() = default;

int NotificationCards::oneLineCardHeight()
{
    // The taller of the picture and the text column, between the top and bottom padding. A short
    // text therefore never makes the card lower than its picture.
    static const int height = std::max(kAvatarSize, subjectHeight() + int(tokens::spaceXs) + bodyLineHeight()) + 2 * kPadding;
    return height;
}

int NotificationCards::estimatedGroupHeight(const NotificationGroup& group)
{
    const int cards = int(group.messages.size());
    // Gaps lie between cards only: three cards have two. std::max keeps an empty group from
    // getting a negative gap.
    return groupLabelHeight() + cards * oneLineCardHeight() + std::max(0, cards - 1) * kCardSpacing;
}

// Must equal the width paintCard finds from its rectangles. If they differed, the body would be
// wrapped one way for measuring and another for painting, and laid out again each time. The result
// can be zero or less in a very narrow row, which callers check.
int NotificationCards::textWidth(int width)
{
    // Between the picture and the card's right padding (the box's right edge is its last pixel).
    return width - 1 - kAvatarSize - 3 * kPadding;
}

// Measuring is not free of effects: a body seen for the first time is built here and its pictures
// are asked for.
int NotificationCards::cardHeight(const Message& message, const AppTheme& theme, int width)
{
    // One height is kept for each message, for the width last asked; another width measures again
    // and takes its place. These heights stay when bodyOf empties its documents, so a settled list
    // need not rebuild them just to be measured.
    if (const auto kept = heights_.find(message.id); kept != heights_.end() && kept->second.first == width) {
        return kept->second.second;
    }
    const int bodyWidth = textWidth(width);
    int text = subjectHeight();
    // The same conditions as in paintCard: the gap and the body take room only where a body will
    // be drawn.
    if (message.body && !message.body->isEmpty() && bodyWidth > 0) {
        text += int(tokens::spaceXs) + int(std::ceil(bodyOf(message, theme, bodyWidth).size().height()));
    }
    const int height = std::max(kAvatarSize, text) + 2 * kPadding;
    heights_.insert_or_assign(message.id, std::pair{width, height});
    return height;
}

int NotificationCards::groupHeight(const NotificationGroup& group, const AppTheme& theme, int width)
{
    int height = groupLabelHeight() + std::max(0, int(group.messages.size()) - 1) * kCardSpacing;
    for (const Message& message : group.messages) {
        height += cardHeight(message, theme, width);
    }
    return height;
}

// The callbacks hold `this`, so the cards must outlive the list's use of them. `estimate` builds
// no documents, while `height` lays out every body of the group the first time.
VPagedRows<NotificationGroup> NotificationCards::rows()
{
    return {.height = [this](const NotificationGroup& group, int, int width) {
                return view_ ? groupHeight(group, appTheme(view_), width) : estimatedGroupHeight(group);
            },
            .estimate = [](const NotificationGroup& group, int, int) { return estimatedGroupHeight(group); },
            .paint = [this](QPainter& painter, const VPagedRowContext& row, const NotificationGroup& group,
                            int) { paintGroup(painter, row, group); },
            .onTap = {},
            .text = [this](const NotificationGroup& group, int) { return groupText(group); }};
}

QString NotificationCards::groupText(const NotificationGroup& group) const
{
    if (!view_) {
        return {};
    }
    const NotificationTexts& texts = l10n(view_).notification();
    const RichTextStyle style = RichTextStyle::of(appTheme(view_), textTheme().bodySmall);
    QStringList words{dayLabel(texts, group.day)};
    for (const Message& message : group.messages) {
        // A document of its own instead of bodyOf, so that reading the text neither fills the kept
        // bodies nor asks for pictures.
        QTextDocument body;
        HtmlDocument::build(body, message.body.value_or(QString()), style,
                            {.serverOrigin = QUrl(dependencies_.serverBaseUrl).adjusted(QUrl::RemovePath)});
        // All three values go into one arg() call, which fills the places in a single pass; in
        // chained calls a "%2" inside a subject would be taken for a place. simplified() turns
        // line breaks into spaces, so each notification stays on one line.
        words << QStringLiteral("%1, %2. %3")
                     .arg(notificationSubject(texts, message), notificationAge(texts, message.writeDate, dependencies_.now()),
                          body.toPlainText().simplified());
    }
    return words.join(QLatin1Char('\n'));
}

void NotificationCards::paintGroup(QPainter& painter, const VPagedRowContext& row, const NotificationGroup& group)
{
    const AppTheme& theme = appTheme(row.widget);
    const QFont label = labelFont();
    const int labelHeight = QFontMetrics(label).height();
    painter.save();
    painter.setFont(label);
    painter.setPen(theme.colors.primary);
    const QRect labelBox(row.rect.left(), row.rect.top() + kGroupTop, row.rect.width(), labelHeight);
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(label).elidedText(dayLabel(l10n(row.widget).notification(), group.day), Qt::ElideRight,
                                                    labelBox.width()));
    painter.restore();

    // Only the cards the view shows are drawn: a day may hold hundreds.
    const QWidget* viewport = view_ ? view_.data() : row.widget;
    // Compared directly with the cards' positions, so the row's rectangle has to be in the
    // viewport's coordinates.
    const int visibleTop = viewport->rect().top();
    const int visibleBottom = viewport->rect().bottom();
    // QRect::bottom() is the last pixel inside the box, hence the 1 to reach the first one below
    // it.
    int top = labelBox.bottom() + 1 + kLabelBelow;
    for (const Message& message : group.messages) {
        if (top > visibleBottom) {
            break;
        }
        // Needed for cards above the view too, since each card's top follows from the heights
        // before it. opacityOf, however, is called only for cards really drawn, so a fade starts
        // when a card first comes into sight.
        const int height = cardHeight(message, theme, row.rect.width());
        if (top + height > visibleTop) {
            paintCard(painter, QRect(row.rect.left(), top, row.rect.width(), height), theme, row.widget, message,
                      opacityOf(message.id));
        }
        top += height + kCardSpacing;
    }
}

qreal NotificationCards::opacityOf(qint64 id)
{
    const qint64 now = dependencies_.clock->currentMillis();
    // try_emplace leaves an existing time alone, so only the first drawing sets it and a card
    // scrolled away and back does not fade again.
    const auto [shown, first] = shownAt_.try_emplace(id, now);
    // Clamped at both ends: a clock set back gives 0, and a card shown long ago stays at 1.
    const qreal progress = std::clamp(qreal(now - shown->second) / kFadeMs, 0.0, 1.0);
    // A new card starts at progress 0 and is drawn fully transparent, so without the timer it
    // could stay invisible until something else repainted the view.
    if (progress < 1 && !fadeTimer_.isActive()) {
        fadeTimer_.start();
    } else if (progress >= 1 && fadeTimer_.isActive()) {
        // The timer stops once a whole frame drew no card still fading.
        bool anyFading = false;
        // Looks at all cards ever shown, by time and not by whether they are in view, so one
        // scrolled away in mid-fade holds the timer only until its time is up. The scan runs only
        // while the timer does.
        for (const auto& [other, at] : shownAt_) {
            anyFading = anyFading || now - at < kFadeMs;
        }
        if (!anyFading) {
            fadeTimer_.stop();
        }
    }
    // Eased out: quick at first, settling at the end.
    return 1 - (1 - progress) * (1 - progress);
}

void NotificationCards::paintCard(QPainter& painter, const QRect& box, const AppTheme& theme, const QWidget* widget,
                                  const Message& message, qreal opacity)
{
    const NotificationTexts& texts = l10n(widget).notification();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    paintSurface(painter, box,
                 {.fill = ThemeColor(&ColorScheme::surface),
                  .border = ThemeColor(&ColorScheme::outline).withOpacity(0.08),
                  .radius = tokens::radiusMedium},
                 theme);

    const QRect avatar(box.left() + kPadding, box.top() + kPadding, kAvatarSize, kAvatarSize);
    // Without an author's name, the avatar's letter comes from the subject line instead.
    const std::optional<QString> name = message.author ? message.author->name : std::nullopt;
    AvatarFace face{.picture = avatarOf(message),
                    .letter = helpers::avatarText(name.value_or(notificationSubject(texts, message))),
                    .background = theme.colors.primary,
                    .foreground = theme.colors.onPrimary};
    paintAvatar(painter, avatar, face, widget->devicePixelRatioF());

    const int left = avatar.right() + 1 + kPadding;
    // box.right() is the last pixel inside the card; this is the 1 that textWidth takes off.
    const int right = box.right() - kPadding;
    const int width = right - left;
    const int subjectTop = box.top() + kPadding;
    const QFont age = ageFont();
    const QString ageText = notificationAge(texts, message.writeDate, dependencies_.now());
    // The age is measured first and gets all the room it needs; the subject is shortened to what
    // is left, less a gap, and never below zero.
    const int ageWidth = QFontMetrics(age).horizontalAdvance(ageText);
    painter.setFont(age);
    painter.setPen(withOpacity(theme.colors.onSurface, kAgeOpacity));
    painter.drawText(QRect(right - ageWidth, subjectTop, ageWidth, subjectHeight()), Qt::AlignRight | Qt::AlignVCenter,
                     ageText);

    const QFont subject = subjectFont();
    painter.setFont(subject);
    painter.setPen(theme.colors.onSurface);
    const int subjectWidth = std::max(0, width - ageWidth - int(tokens::spaceSm));
    painter.drawText(QRect(left, subjectTop, subjectWidth, subjectHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(subject).elidedText(notificationSubject(texts, message), Qt::ElideRight, subjectWidth));

    if (message.body && !message.body->isEmpty() && width > 0) {
        QTextDocument& body = bodyOf(message, theme, width);
        // The document draws itself from the origin, so the origin is moved to where the body
        // begins. restore() below undoes this and the opacity.
        painter.translate(left, subjectTop + subjectHeight() + int(tokens::spaceXs));
        // setOpacity replaces the painter's value and does not multiply it, so the fade has to be
        // included: a card half faded in draws its body at 0.5 * 0.7 = 0.35.
        painter.setOpacity(opacity * kBodyOpacity);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, theme.colors.onSurface);
        body.documentLayout()->draw(&painter, context);
    }
    painter.restore();
}

// The reference is good only until the next call that builds a body, which may empty or replace
// what is kept, so callers use it at once. The width must be above zero.
QTextDocument& NotificationCards::bodyOf(const Message& message, const AppTheme& theme, int width)
{
    auto held = bodies_.find(message.id);
    // The colour is part of the built document, so another theme colour means building it again.
    if (held == bodies_.end() || held->second->text != theme.colors.onSurface) {
        // Everything goes at once, with no order of use kept; bodies still needed are built again
        // when next measured or drawn.
        if (bodies_.size() >= kKeptBodies) {
            bodies_.clear();
        }
        auto body = std::make_unique<Body>();
        body->text = theme.colors.onSurface;
        body->document.setDocumentMargin(0);
        const RichTextStyle style = RichTextStyle::of(theme, textTheme().bodySmall);
        HtmlDocument::build(body->document, message.body.value_or(QString()), style,
                            {.serverOrigin = QUrl(dependencies_.serverBaseUrl).adjusted(QUrl::RemovePath)});
        // Has to come before the width is set and the pictures are asked for, so that the layout
        // is made from the joined text.
        flowInline(body->document);
        held = bodies_.insert_or_assign(message.id, std::move(body)).first;
    }
    Body& body = *held->second;
    // Setting the width lays the text out again, so it is skipped when unchanged. A new document's
    // width is -1, so the first call does set it.
    if (!qFuzzyCompare(body.document.textWidth(), qreal(width))) {
        body.document.setTextWidth(width);
    }
    if (!body.imagesAsked) {
        body.imagesAsked = true;
        body.document.size(); // laid out, so the document asks for its pictures
        fetchBodyImages(message.id, body.document);
    }
    return body.document;
}

// Takes the id beside the document because loading may outlast the document: the answer looks the
// body up again and holds no reference to it.
void NotificationCards::fetchBodyImages(qint64 id, QTextDocument& document)
{
    // Holds only for documents made in Body, which are SafeTextDocument.
    const auto* safe = static_cast<const SafeTextDocument*>(&document);
    if (!dependencies_.images || safe->missingImages().isEmpty()) {
        return;
    }
    for (const QUrl& url : safe->missingImages()) {
        // With `this` as the context, the callback is not run once the cards are gone.
        QCoro::connect(dependencies_.images->load(ImageSource::network(url.toString())), this,
                       [this, id, url](std::optional<QImage> image) {
                           // The body may have been dropped meanwhile, and then the picture is
                           // too. If it was rebuilt, the picture goes to the new document, found
                           // by the same id.
                           const auto held = bodies_.find(id);
                           if (!image || held == bodies_.end()) {
                               return;
                           }
                           held->second->document.addImage(url, *image);
                           if (view_) {
                               view_->update();
                           }
                       });
    }
}

// Pictures are kept by author, so many cards of one author share a single load. Until it is there
// the result is a null image, and paintCard passes a letter along with it.
QImage NotificationCards::avatarOf(const Message& message)
{
    if (!message.author || !dependencies_.images) {
        return {};
    }
    const qint64 author = message.author->id;
    if (const auto held = avatars_.find(author); held != avatars_.end()) {
        return held->second;
    }
    // An author is entered once and never taken out, so repaints during loading do not ask again,
    // and neither do those after a failed load.
    if (avatarsAsked_.insert(author).second) {
        const std::optional<QString> url = notificationAvatarUrl(dependencies_.serverBaseUrl, message.author);
        // The address may be read without a check: it is missing only without an author, and that
        // case has returned above.
        QCoro::connect(dependencies_.images->load(ImageSource::network(*url)), this,
                       [this, author](std::optional<QImage> image) {
                           if (image) {
                               avatars_.insert_or_assign(author, *image);
                               if (view_) {
                                   view_->update();
                               }
                           }
                       });
    }
    return {};
}

} // namespace velmora
