/*
 * Shows a pill that stands for either a list of sources or a list of papers; a non-empty article
 * list decides which, for the count, the pictures, the description and the panel alike. The
 * constructor works out the avatar layout once and makes one ViewImage per avatar, so
 * indicator_.avatars and pictures_ share their indexes. Painting asks shownAvatar what each circle
 * can show at that moment, and a click goes to openSourcesModal.
 */
#include "features/chat/presentation/widgets/chat_source_chip.h"

#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_sources.h"
#include "features/chat/presentation/widgets/source_avatar_painter.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kPaddingX = 8;
constexpr qreal kPaddingY = 4;
constexpr qreal kLabelGap = 6;
constexpr qreal kChevronGap = 4;
constexpr qreal kChevron = 14;

QFont labelFont()
{
    return textTheme().labelSmall.withWeight(700).font();
}

} // namespace

ChatSourceChip::ChatSourceChip(std::vector<ChatSource> sources, std::vector<Article> articles,
                               ChatSourceChipOptions options, QWidget* parent)
    : VPressable(parent), sources_(std::move(sources)), articles_(std::move(articles)), options_(std::move(options))
{
    // Neither list changes after construction, so this count can be captured by the translation
    // callback below.
    const int count = int(isArticlesAvailable() ? articles_.size() : sources_.size());
    indicator_ = sourceIndicatorLayout(count, getImageUrls());
    for (const SourceAvatar& avatar : indicator_.avatars) {
        // An avatar without an address still gets an entry, with no source set, or the later
        // indexes would slip.
        auto picture = std::make_unique<ViewImage>(this, options_.images);
        if (avatar.imageUrl) {
            picture->setSource(ImageSource::network(*avatar.imageUrl));
        }
        pictures_.push_back(std::move(picture));
    }
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (count == 0) {
        hide(); // an answer without sources has no chip
    }
    keepTranslated(this, [this, count](const AppLocalizations& texts) {
        const QString label = options_.label ? options_.label(texts) : texts.chat().chatSources();
        setText(label);
        setAccessibleName(label);
        setAccessibleDescription(isArticlesAvailable() ? texts.chat().chatPaperCount(count)
                                                       : texts.chat().chatSourceCount(count));
        updateGeometry();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &ChatSourceChip::openSourcesModal);
}

QStringList ChatSourceChip::getImageUrls() const
{
    QStringList urls;
    if (isArticlesAvailable()) {
        return urls;
    }
    // Flattens the lists: a source with three images adds three addresses and one without images
    // adds none, so the result need not match the number of sources.
    for (const ChatSource& source : sources_) {
        urls += source.imageUrls;
    }
    return urls;
}

ViewImage::Status ChatSourceChip::pictureStatus(int circle) const
{
    // An index out of range throws from at() instead of reading past the end.
    return pictures_.at(std::size_t(circle))->status();
}

SourceAvatar ChatSourceChip::shownAvatar(int circle) const
{
    const auto index = std::size_t(circle);
    const SourceAvatar& avatar = indicator_.avatars.at(index);
    // Anything but a loaded picture, whether still loading or failed, gives way to the fallback.
    // Where the layout has no fallback, the original avatar is returned even without its picture.
    if (avatar.imageUrl && pictures_[index]->status() != ViewImage::Status::loaded && indicator_.fallbacks[index]) {
        return *indicator_.fallbacks[index];
    }
    return avatar;
}

void ChatSourceChip::openSourcesModal()
{
    QWidget* panel = nullptr;
    if (isArticlesAvailable()) {
        // Without a panel maker the pointer stays null and the press does nothing.
        panel = options_.papersPanel ? options_.papersPanel(articles_) : nullptr;
    } else {
        panel = new ChatSources(sources_, options_.images);
    }
    if (panel != nullptr) {
        // The panel's result is not needed. Passing this as the context ties the continuation to
        // the chip's lifetime.
        QCoro::connect(vFullScreenModal(this, panel), this, [](std::any) {});
    }
}

QSize ChatSourceChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // The fixed parts add up to 8 + 6 + 4 + 14 + 8 = 40, so an indicator 40 wide and a label of 50
    // give 130. paintEvent places its parts with the same constants and must stay in step.
    const qreal width = kPaddingX + indicator_.box.width() + kLabelGap + metrics.horizontalAdvance(text())
        + kChevronGap + kChevron + kPaddingX;
    const qreal height = std::max({indicator_.box.height(), metrics.height(), kChevron}) + 2 * kPaddingY;
    return {qCeil(width), qCeil(height)};
}

void ChatSourceChip::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    paintSurface(painter, pill,
                 {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.15),
                  .border = ThemeColor(&ColorScheme::primary).withOpacity(0.4),
                  .radius = radius},
                 theme);
    paintStateLayer(painter, pill, radius, theme.colors.primary, InteractionState::of(*this, keyboardFocus_));

    painter.save();
    // The avatars carry their own x within the indicator, so only the left padding is added here.
    painter.translate(kPaddingX, 0);
    const qreal top = (height() - indicator_.box.height()) / 2;
    for (int i = 0; i < int(indicator_.avatars.size()); ++i) {
        const SourceAvatar shown = shownAvatar(i);
        const ViewImage& picture = *pictures_[std::size_t(i)];
        // A null image is passed when the circle shows a fallback or its picture is not loaded.
        const QImage image = shown.imageUrl && picture.status() == ViewImage::Status::loaded ? picture.image() : QImage();
        // Drawn in index order, so a later circle covers the one before it where they overlap; a
        // smaller one is centred in the box height.
        paintSourceAvatar(painter, shown, top + (indicator_.box.height() - shown.size) / 2, image, theme,
                          devicePixelRatioF());
    }
    painter.restore();

    const qreal labelLeft = kPaddingX + indicator_.box.width() + kLabelGap;
    const qreal labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(text());
    painter.setFont(labelFont());
    painter.setPen(theme.components.primaryText);
    // One unit of slack keeps rounding from clipping the last glyph.
    painter.drawText(QRectF(labelLeft, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    const QRectF chevron(labelLeft + labelWidth + kChevronGap, (height() - kChevron) / 2, kChevron, kChevron);
    velmora::icon(QStringLiteral("chevron_right"), kChevron, theme.components.primaryText).paint(&painter, chevron.toAlignedRect());
    if (hasFocus() && keyboardFocus_.visible()) {
        paintFocusRing(painter, pill, radius, theme.components.focusRing);
    }
}

} // namespace velmora
