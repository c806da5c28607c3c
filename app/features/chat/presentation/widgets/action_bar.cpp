/*
 * Lays out a tinted count on the left and the clear and action buttons on the right, and paints
 * the raised surface beneath them. A click goes to the callback given at construction and leaves
 * the count as it is. The owner reports a new number through setSelectedCount, which stores it and
 * rewrites the words through retranslate. The translation callback takes the same path, so new
 * words are built around the stored count.
 */
#include "features/chat/presentation/widgets/action_bar.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

// Room around the bar for its shadow.
constexpr int kShadowRoom = 8;

} // namespace

ActionBar::ActionBar(std::function<void()> onShowActions, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("actionBar"));
    auto* pill = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = 99}, this);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceXs + 2), qRound(tokens::spaceMd),
                                qRound(tokens::spaceXs + 2));
    countLabel_ = new VLabel(QString(), textTheme().labelLarge.withWeight(600), ThemeColor(&ComponentColors::primaryText), pill);
    countLabel_->setObjectName(QStringLiteral("selectedCount"));
    pillRow->addWidget(countLabel_);

    clear_ = new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurfaceVariant), QString(), this);
    clear_->setObjectName(QStringLiteral("clearSelection"));
    // Calling an empty std::function throws, so the check lets a bar be built without a clear
    // handler.
    connect(clear_, &QAbstractButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear) {
            onClear();
        }
    });
    actions_ = new VElevatedButton(QString(), std::move(onShowActions), {.icon = QStringLiteral("auto_awesome")}, this);
    actions_->setObjectName(QStringLiteral("showActions"));
    actions_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    // The margins start with kShadowRoom because paintEvent insets the surface by the same amount.
    // Without it the contents would sit too near the painted edge or over the shadow.
    row->setContentsMargins(kShadowRoom + qRound(tokens::spaceMd), kShadowRoom + qRound(tokens::spaceSm),
                            kShadowRoom + qRound(tokens::spaceMd), kShadowRoom + qRound(tokens::spaceSm));
    row->setSpacing(qRound(tokens::spaceSm));
    row->addWidget(pill);
    row->addStretch(1);
    row->addWidget(clear_);
    row->addWidget(actions_);
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
}

void ActionBar::setSelectedCount(int count)
{
    // Stored before the refresh, since retranslate reads count_ and takes no argument.
    count_ = count;
    retranslate();
}

void ActionBar::retranslate()
{
    const ChatTexts& texts = l10n(this).chat();
    countLabel_->setText(texts.chatPapersSelectedCount(count_));
    clear_->setAccessibleName(texts.chatPapersClearSelection());
    clear_->setToolTip(texts.chatPapersClearSelection());
    actions_->setText(texts.chatPapersActions());
    actions_->setAccessibleName(texts.chatPapersActions());
}

void ActionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Eight pixels come off each side, so a bar of 300 by 60 paints its surface 284 by 44 from (8,
    // 8). The shadow needs that margin inside the widget, whose painting is clipped to its own
    // rectangle.
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintSurface(painter, box,
                 {.fill = ThemeColor(&ComponentColors::presenterSurface),
                  .border = ThemeColor(&ColorScheme::outlineVariant),
                  .radius = kRadius,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow), .blur = 8, .offset = {0, 2}}},
                 appTheme(this));
}

} // namespace velmora
