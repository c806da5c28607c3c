/*
 * Builds a scrolling column of source cards once, in the constructor, and keeps a record of
 * widgets and displayed strings for each card. The index accessors read those records, so a card's
 * place in the list is also its source's place. Labels that depend on the language are created
 * empty and get their words in keepTranslated callbacks, while host, title and address are fixed
 * when the card is built. Clicks on a card act on its own copy of the address.
 */
#include "features/chat/presentation/widgets/chat_sources.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/responsive/device_type.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/launch_url.h"
#include "core/utils/notify_user.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/source_avatar_painter.h"
#include "features/chat/presentation/widgets/source_host.h"
#include "l10n/l10n_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr int kBadge = 28;
constexpr int kCardGap = 16;
constexpr int kDesktopPadding = 20;
constexpr int kPicturesGap = 5;
constexpr qreal kCarouselHeight = 100;

// The 28-wide numbered badge of a card.
class SourceBadge final : public QWidget {
public:
    SourceBadge(int number, QWidget* parent) : QWidget(parent), number_(number) { setFixedSize(kBadge, kBadge); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Text size and pixel ratio are read at each paint, so a repaint after a theme or screen
        // change uses the current values.
        paintSourceBadge(painter, QRectF(rect()), number_, textTheme().labelLarge.size, devicePixelRatioF());
    }

private:
    int number_;
};

} // namespace

// The parameters are moved from, so the body must read the members sources_ and images_. Both have
// to be set before the loop, because building a card hands images_ on to its carousel.
ChatSources::ChatSources(std::vector<ChatSource> sources, std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), images_(std::move(images))
{
    auto* column = new QWidget;
    auto* list = new QVBoxLayout(column);
    list->setSpacing(kCardGap);
    for (int i = 0; i < int(sources_.size()); ++i) {
        // Indexes count from 0 but shown numbers from 1: the source at index 0 gets badge 1 and is
        // returned by card(0).
        cards_.push_back(buildSourceModalCard(sources_[std::size_t(i)], i + 1, column));
        list->addWidget(cards_.back().card);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading its cards
    // out.
    list->addStretch(1);
    auto* scroll = new ResponsiveScroll(column, tokens::contentMedium);
    layout_ = new VLayout(scroll, {.title = &ChatTexts::chatSources,
                                    .backgroundColor = ThemeColor(&ComponentColors::presenterSurface),
                                    .alignment = Qt::Alignment()});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout_);
    // The padding is chosen whenever this callback runs: 20 on every side on a desktop device,
    // otherwise 0. The device is asked of the column, the widget this layout belongs to.
    keepTranslated(this, [list](const AppLocalizations&) {
        const int padding = isDesktopDevice(list->parentWidget()) ? kDesktopPadding : 0;
        list->setContentsMargins(padding, padding, padding, padding);
    });
}

QString ChatSources::hostLine(int index) const
{
    // An index outside the list throws std::out_of_range; -1 does too, since the cast turns it
    // into a huge value.
    return cards_.at(std::size_t(index)).host;
}

QString ChatSources::titleLine(int index) const
{
    return cards_.at(std::size_t(index)).title;
}

// Fills the record as it builds the card. Its pointers don't own anything: the widgets live in the
// card's parent tree and go with it. The carousel pointer stays null unless a carousel is made, so
// callers must check it.
ChatSources::Card ChatSources::buildSourceModalCard(const ChatSource& source, int number, QWidget* parent)
{
    Card built;
    built.host = sourceHost(source.url);
    built.title = source.title;
    // Only the leading blanks go; a title may end as it likes.
    while (!built.title.isEmpty() && built.title.front().isSpace()) {
        // A title of two blanks, "News" and one blank keeps its last blank; a title of blanks
        // alone ends up empty. The emptiness test has to come first, as front() needs at least one
        // character.
        built.title.remove(0, 1);
    }
    auto* card = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                               .border = ThemeColor(&ColorScheme::outlineVariant),
                               .radius = tokens::radiusLarge},
                              parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(tokens::spaceLg, tokens::spaceLg, tokens::spaceLg, tokens::spaceLg);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(tokens::spaceMd);
    header->addWidget(new SourceBadge(number, card), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(tokens::spaceXxs);
    auto* host = new VClampedText(built.host, textTheme().labelLarge.withWeight(600).font(),
                                  ThemeColor(&ComponentColors::primaryText), 1, 1.2, card);
    // Created without text; the callback at the end writes the numbered line into it.
    auto* second = new VLabel(QString(), textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), card);
    lines->addWidget(host);
    lines->addWidget(second);
    // The stretch of 1 gives the two text lines all the spare width, which pushes the open
    // button's tile to the right edge.
    header->addLayout(lines, 1);
    auto* open = new VIconButton(QStringLiteral("open_in_new"), 18, ThemeColor(&ComponentColors::primaryText), QString(), card);
    auto* openTile = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = tokens::radiusSmall}, card);
    auto* tileLayout = new QHBoxLayout(openTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(open);
    header->addWidget(openTile, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(tokens::spaceMd);

    column->addWidget(new VClampedText(built.title, textTheme().titleSmall.withWeight(700).font(),
                                       ThemeColor(&ColorScheme::onSurface), VClampedText::kNoLimit, 1.3, card));
    // There are two tests because a source can list addresses of which none is valid. It then gets
    // the small gap but no carousel.
    if (!source.imageUrls.isEmpty()) {
        column->addSpacing(kPicturesGap);
        const QStringList valid = source.getValidImageUrls();
        if (!valid.isEmpty()) {
            // Only the valid addresses are passed, so the carousel's page numbers count those and
            // not the source's full list. No position store is given, so nothing is remembered
            // between two panels.
            built.carousel = new ChatSourceImages(valid,
                                                  {.height = kCarouselHeight,
                                                   .spacing = 8,
                                                   .maxWidth = tokens::contentMedium,
                                                   .margin = QMargins(0, 4, 0, 4),
                                                   .borderRadius = 12,
                                                   .images = images_},
                                                  card);
            column->addWidget(built.carousel);
        }
    }
    column->addSpacing(tokens::spaceLg);
    // The click handlers run long after this method has returned, so they capture their own copy
    // of the address rather than the source reference.
    const QString url = source.url;
    auto* copy = new VOutlinedButton(QString(), [card, url] {
        QGuiApplication::clipboard()->setText(url);
        // The text is looked up at the click, so the notice follows the language in use then.
        helpers::notifyUser(card, l10n(card).chat().chatSourceCopied());
    }, card);
    copy->setIconName(QStringLiteral("content_copy"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(copy);
    actions->addStretch(1);
    column->addLayout(actions);
    // With the card as context object, the connection ends when the card is destroyed.
    connect(open, &QAbstractButton::clicked, card, [url] { helpers::vLaunchUrl(url); });

    // The captured buttons and label are children of the card the callback is registered on. The
    // number is captured by value, since the parameter is gone by the time of a language change.
    keepTranslated(card, [open, copy, second, number](const AppLocalizations& texts) {
        open->setAccessibleName(texts.chat().chatSourceOpen());
        open->setToolTip(texts.chat().chatSourceOpen());
        copy->setText(texts.chat().chatSourceCopy());
        // A translation may be longer or shorter, so the layout is told to ask for the button's
        // size again.
        copy->updateGeometry();
        second->setText(texts.chat().chatSourceNumber(number));
    });
    built.card = card;
    built.open = open;
    built.copy = copy;
    return built;
}

} // namespace velmora
