/*
 * Builds the home tab as one column of logo, greeting, three agent cards, hint and ask entry,
 * where a tap on a card or on the entry pushes the chat room with an agent. The column is thrown
 * away and made again by build() on a new language, a new signed-in state or a change between wide
 * and narrow, so nothing inside it may hold lasting state. What has to survive, the user and the
 * width choice, lives in HomeContent and must be set before build() reads it.
 */
#include "features/home/presentation/pages/home_content.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/app_icons.h"
#include "core/responsive/device_type.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/first_paint_logger.h"
#include "features/home/l10n/home_texts.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora {
namespace {

constexpr int kSidePadding = 32;
constexpr int kTopPadding = 24;
constexpr int kCardHeight = 105;
// In a narrow window the row takes 3 * 280 for the cards, 2 * 12 for the gaps and 2 * 16 for the
// margins, 896 pixels in all, and scrolls sideways where the column is narrower.
constexpr int kNarrowCardWidth = 280;
constexpr int kAskHeight = 56;
constexpr int kAskButton = 40;
constexpr int kHoverMs = 200;

// A card's title over its subtitle. In the narrow window's horizontal scroller the card has a fixed
// height: a title too long for one line (the French ones on a 700 column) takes a second line
// instead of being cut, and the subtitle then gives up its third. Elsewhere (`whole`) the subtitle
// takes the lines it needs and the card grows with it.
class CardTexts : public QWidget {
public:
    CardTexts(const HomeContent::ActionCard& card, bool whole, QWidget* parent) : QWidget(parent), whole_(whole)
    {
        auto* texts = new QVBoxLayout(this);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(6);
        title_ = new VClampedText(card.title, textTheme().titleSmall.withWeight(700).font(), card.titleColor, 2, 1.2, this);
        QFont small = textTheme().bodySmall.font();
        small.setPixelSize(11);
        subtitle_ = new VClampedText(card.subtitle, small, ThemeColor(&ColorScheme::onSurfaceVariant),
                                     whole_ ? VClampedText::kNoLimit : 3, 1.4, this);
        texts->addWidget(title_);
        texts->addWidget(subtitle_);
        texts->addStretch(1);
    }

protected:
    // The title's line count depends on the width, so the subtitle's limit is chosen here and not
    // in the constructor. In the fixed card the texts get 280 - 24 of margins - 40 of tile - 12 of
    // spacing = 204 pixels: a title that fits on one line there leaves the subtitle three lines, a
    // wrapped one leaves it two.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!whole_) {
            subtitle_->setMaxLines(title_->linesAt(width()).size() > 1 ? 2 : 3);
        }
    }

private:
    bool whole_;
    VClampedText* title_;
    VClampedText* subtitle_;
};

// A card's icon tile: rounded, filled with the card's colour, with a stronger edge and a soft glow.
VSurface* cardIcon(const HomeContent::ActionCard& card, QWidget* parent)
{
    auto* tile = new VSurface({.fill = card.color,
                               .border = card.color.withOpacity(0.8),
                               .radius = 10,
                               .shadow = SurfaceShadow{.color = card.color.withOpacity(0.3), .blur = 6, .offset = {0, 2}}},
                              parent, 3);
    tile->setFixedSize(40, 40);
    auto* grid = new QGridLayout(tile);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new VIcon(card.icon, 20, card.textColor, tile), 0, 0, Qt::AlignCenter);
    return tile;
}

// The round send button of the ask entry, drawn at 80 % while the pointer is over the entry.
class AskButton : public QWidget {
public:
    explicit AskButton(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kAskButton, kAskButton);
        fade_.setDuration(kHoverMs);
        fade_.setStartValue(1.0);
        fade_.setEndValue(0.8);
        connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    // One animation serves both ways, from 1.0 to 0.8 and back. start() does nothing while it is
    // running, so a pointer that leaves halfway turns the fade round at its present opacity, about
    // 0.9, without a jump.
    void setHovered(bool hovered)
    {
        fade_.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        fade_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The animation's value counts while it runs and after a forward run, so the button rests
        // at 0.8 under the pointer. At rest after a backward run it is opaque. Before the first
        // hover the direction is Forward by default, but the value is still the start value, 1.0.
        painter.setOpacity(fade_.state() == QAbstractAnimation::Running || fade_.direction() == QAbstractAnimation::Forward
                               ? fade_.currentValue().toReal()
                               : 1.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primary);
        painter.drawEllipse(QRectF(rect()));
        const QRectF glyph(QRectF(rect()).center() - QPointF(10, 10), QSizeF(20, 20));
        icon(QStringLiteral("arrow_forward"), 20, theme.colors.onPrimary).paint(&painter, glyph.toAlignedRect());
    }

private:
    QVariantAnimation fade_;
};

// Tells when the pointer enters and leaves the widget it watches.
class HoverFilter : public QObject {
public:
    HoverFilter(QObject* parent, std::function<void(bool)> hovered) : QObject(parent), hovered_(std::move(hovered)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            hovered_(event->type() == QEvent::Enter);
        }
        // False lets the event go on to the watched widget, which still gets its own Enter and
        // Leave.
        return false;
    }

private:
    std::function<void(bool)> hovered_;
};

} // namespace

// Removes the spaces anywhere in the name, then raises the first letter and leaves the rest as
// typed: "blue FOX" becomes "BlueFOX". A single letter is raised, and an empty name comes back
// empty.
QString HomeContent::formatUsername(const QString& name)
{
    if (name.isEmpty()) {
        return name;
    }
    QString compact = name;
    compact.remove(u' ');
    if (compact.size() < 2) {
        return compact.toUpper();
    }
    return compact.left(1).toUpper() + compact.mid(1);
}

QString HomeContent::getTimeOfDayGreeting(const QWidget* context)
{
    return l10n(context).home().homeGreeting();
}

// The values follow the field order of ActionCard: title, subtitle, icon, tile colour, icon
// colour, agent, title colour. Three of them are ThemeColor, so two swapped by mistake would still
// compile. The texts are in the context's present language, which is why build() asks for the
// cards anew.
std::vector<HomeContent::ActionCard> HomeContent::actionCards(const QWidget* context)
{
    const HomeTexts& t = l10n(context).home();
    return {
        {t.homeFindPapersTitle(), t.homeFindPapersSubtitle(), QStringLiteral("auto_awesome"),
         ThemeColor(&CustomColors::accent), ThemeColor(&CustomColors::onAccent), AgentTypes::paper,
         ThemeColor(&ComponentColors::accentText)},
        {t.homeResearchTitle(), t.homeResearchSubtitle(), QStringLiteral("trending_up"), ThemeColor(&ColorScheme::primary),
         ThemeColor(&ColorScheme::onPrimary), AgentTypes::research, ThemeColor(&ComponentColors::primaryText)},
        {t.homeSearchTitle(), t.homeSearchSubtitle(), QStringLiteral("search"), ThemeColor(&CustomColors::success),
         ThemeColor(&CustomColors::onSuccess), AgentTypes::search, ThemeColor(&ComponentColors::successText)},
    };
}

HomeContent::HomeContent(std::shared_ptr<AppUserCubit> users, QWidget* parent) : QWidget(parent), users_(std::move(users))
{
    setObjectName(QStringLiteral("homeContent"));
    // Start-up is measured to this line: the greeting heads the content.
    FirstPaintLogger::watch(this, [] { return QStringLiteral("[Home] Greeting shown"); });
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (users_) {
        // Only a signed-in state is taken over; any other leaves the last user and the shown
        // greeting as they are. A state that arrives before there is content is just stored in
        // user_, where the first build() finds it.
        users_->bind(this, [this](const AppUserCubit::StatePtr& state) {
            if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
                user_ = signedIn->user;
                if (content_) {
                    build();
                }
            }
        });
    }
    wide_ = deviceTypeFor(windowWidth(this)) == DeviceType::desktop;
    // Made anew in each language, as for each width.
    keepTranslated(this, [this](const AppLocalizations&) { build(); });
}

// Needs a finished build(), as both labels are null until then. The parts join without a gap
// because the first label ends in ", " and the second in "!".
QString HomeContent::greetingShown() const
{
    return greeting_->text() + name_->text();
}

// Without a router a tap does nothing. The cards pass their own agent, the ask entry passes
// AgentTypes::chat.
void HomeContent::openAssistant(AgentTypes agent)
{
    if (AppRouter* router = AppRouter::of(this)) {
        router->push(QStringLiteral("/chat-room"),
                     ArgumentMap{{QStringLiteral("is_bot"), true}, {QStringLiteral("selected_agent_type"), agent}});
    }
}

// Makes the content from user_, wide_ and the current texts. The former widgets are destroyed, so
// pointers taken earlier from cards() or askEntry() are dead afterwards and must be fetched again.
void HomeContent::build()
{
    // On the first call content_ is null and the delete does nothing. Later it destroys the cards
    // too and takes the widget out of the outer layout, so cards_ has to be emptied with it.
    delete content_;
    cards_.clear();
    const HomeTexts& t = l10n(this).home();
    content_ = new QWidget(this);
    content_->setMaximumWidth(int(tokens::contentMedium));
    layout()->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(kSidePadding, kTopPadding, kSidePadding, kTopPadding);
    column->setSpacing(0);

    auto* logo = new VSvgPicture(QStringLiteral(":/logo/home.svg"), 40, ThemeColor(&ColorScheme::onSurface), content_);
    hideFromAccessibility(logo); // the greeting under it is the page's first words
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    // The user, the partner and a non-empty preferred name must all be there; if one is missing,
    // the homeResearcher text takes the name's place.
    const std::optional<QString> preferred = user_ && user_->partner ? user_->partner->preferedName : std::nullopt;
    const QString name = preferred && !preferred->isEmpty() ? *preferred : t.homeResearcher();
    auto* greetingRow = new QHBoxLayout;
    greetingRow->setSpacing(0);
    TextStyle greetingStyle = textTheme().titleLarge.withSize(24);
    greeting_ = new VLabel(getTimeOfDayGreeting(this) + QStringLiteral(", "), greetingStyle,
                           ThemeColor(&ColorScheme::onSurface), content_);
    QFont spaced = greeting_->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    greeting_->setFont(spaced);
    name_ = new VLabel(formatUsername(name).trimmed() + QStringLiteral("!"), greetingStyle.withWeight(600),
                       ThemeColor(&ColorScheme::primary), content_);
    name_->setObjectName(QStringLiteral("greetingName"));
    greetingRow->addStretch(1);
    greetingRow->addWidget(greeting_);
    greetingRow->addWidget(name_);
    greetingRow->addStretch(1);
    column->addLayout(greetingRow);
    column->addSpacing(4);
    auto* help = new VLabel(t.homeHowCanWeHelp(), textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurfaceVariant), content_);
    help->setAlignment(Qt::AlignHCenter);
    help->setWordWrap(true);
    column->addWidget(help);
    column->addSpacing(qRound(tokens::spaceXxxl));

    // The three cards.
    auto* cardRow = new QWidget;
    auto* cardLine = new QHBoxLayout(cardRow);
    // In a wide window the gaps come from the cells below: 8 pixels on each side of a card, so 16
    // between two cards.
    cardLine->setSpacing(wide_ ? 0 : 12);
    cardLine->setContentsMargins(wide_ ? 0 : 16, 0, wide_ ? 0 : 16, 0);
    for (const ActionCard& card : actionCards(this)) {
        // The agent is copied into the handler because `card` refers to an element of a list that
        // ends with this loop, while taps come later.
        auto* tap = new VTapArea([this, agent = card.selectedAgentType] { openAssistant(agent); },
                                 {.radius = tokens::radiusMedium,
                                  .background = std::nullopt,
                                  .border = card.color.withOpacity(0.2),
                                  .stateColor = card.color});
        tap->setAccessibleName(card.title);
        if (wide_) {
            // As high as the row, which is as high as the tallest card's words.
            tap->setMinimumHeight(kCardHeight);
            tap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        } else {
            tap->setFixedSize(kNarrowCardWidth, kCardHeight);
        }
        auto* line = new QHBoxLayout(tap);
        line->setContentsMargins(12, 12, 12, 12);
        line->setSpacing(12);
        line->addWidget(cardIcon(card, tap), 0, Qt::AlignTop);
        line->addWidget(new CardTexts(card, /*whole=*/wide_, tap), 1);
        cards_.push_back(tap);
        if (wide_) {
            auto* cell = new QWidget(cardRow);
            auto* cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(8, 0, 8, 0);
            cellLayout->addWidget(tap);
            cardLine->addWidget(cell, 1);
        } else {
            cardLine->addWidget(tap);
        }
    }
    if (wide_) {
        // Maximum stops the row at the height its tallest card asks for, so spare height goes to
        // the stretch above the ask entry and not into the cards.
        cardRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        column->addWidget(cardRow);
    } else {
        auto* scroll = new QScrollArea(content_);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Set once the cards are in. The area is not made widgetResizable, so the row keeps the
        // size its contents ask for and can be wider than the view.
        scroll->setWidget(cardRow);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setFixedHeight(kCardHeight + 12);
        column->addWidget(scroll);
    }
    column->addSpacing(qRound(tokens::spaceXxxl));

    auto* hintRow = new QHBoxLayout;
    hintRow->setSpacing(8);
    hintRow->addStretch(1);
    hintRow->addWidget(new VIcon(QStringLiteral("chat_bubble_outline"), 18, ThemeColor(&ColorScheme::onSurfaceVariant), content_));
    hintRow->addWidget(new VLabel(t.homeStartConversation(), textTheme().titleSmall.withWeight(600), std::nullopt, content_));
    hintRow->addStretch(1);
    column->addLayout(hintRow);
    column->addSpacing(4);
    auto* hint = new VLabel(t.homeStartConversationHint(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant),
                            content_);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);

    // The ask entry, pinned to the bottom.
    askEntry_ = new VTapArea([this] { openAssistant(AgentTypes::chat); },
                             {.radius = kAskHeight / 2.0,
                              .background = ThemeColor(&ColorScheme::surfaceContainer),
                              .border = ThemeColor(&ColorScheme::outlineVariant),
                              .states = tokens::rowStates},
                             content_);
    askEntry_->setObjectName(QStringLiteral("askEntry"));
    askEntry_->setAccessibleName(t.homeAskAnything());
    askEntry_->setFixedHeight(kAskHeight);
    auto* askLine = new QHBoxLayout(askEntry_);
    // The height left between the margins is 56 - 8 - 8 = 40, exactly the send button, so
    // kAskHeight and kAskButton have to change together.
    askLine->setContentsMargins(20, 8, 8, 8);
    askLine->addWidget(new VLabel(t.homeAskAnything(), textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurfaceVariant), askEntry_),
                       1);
    auto* askButton = new AskButton(askEntry_);
    askLine->addWidget(askButton);
    // The entry is watched, not the button, so the button fades wherever the pointer is over the
    // entry. Filter and button are both children of the entry and go with it when build() replaces
    // the content.
    askEntry_->installEventFilter(new HoverFilter(askEntry_, [askButton](bool hovered) { askButton->setHovered(hovered); }));
    auto* askBox = new QHBoxLayout;
    askBox->setContentsMargins(10, 0, 10, 0);
    askBox->addWidget(askEntry_);
    column->addLayout(askBox);
    // On a rebuild the page is already visible, and a widget made under a visible parent is not
    // shown along with it.
    content_->show();
}

// Only a change between desktop and not desktop rebuilds; other size changes are left to the
// layouts. wide_ is stored before build(), which reads it but does not work it out itself.
void HomeContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool wide = deviceTypeFor(windowWidth(this)) == DeviceType::desktop;
    if (wide != wide_) {
        wide_ = wide;
        build();
    }
}

void HomeContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Made before it stood in its window, it reads that window's width now.
    const bool wide = deviceTypeFor(windowWidth(this)) == DeviceType::desktop;
    if (wide != wide_) {
        wide_ = wide;
        build();
    }
}

} // namespace velmora
