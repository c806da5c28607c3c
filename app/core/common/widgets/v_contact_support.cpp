/*
 * Builds a help card as one column: a badge, a title and message, a pressable live chat row and a
 * note box. The texts from the options are set once, by the constructor. The live chat row's texts
 * come from the localisation instead, so retranslate fills them at the end of construction, on
 * each show and on a language change. A press on the row runs openSupport, which looks up the
 * support channel and pushes the chat route with it.
 */
#include "core/common/widgets/v_contact_support.h"

#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/config/deployment_settings.h"
#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

namespace velmora {

Q_LOGGING_CATEGORY(lcSupport, "velmora.support")

namespace {

// A primary-tinted rounded tile `side` wide with a centred icon.
VSurface* iconTile(const QString& iconName, qreal iconSize, qreal side, qreal radius, QWidget* parent)
{
    // The tint is the primary colour at a tenth of its opacity, kept as a theme colour rather than
    // a fixed one, while the icon on it uses the same colour in full.
    auto* tile = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = radius}, parent);
    tile->setFixedSize(qRound(side), qRound(side));
    auto* grid = new QGridLayout(tile);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new VIcon(iconName, iconSize, ThemeColor(&ColorScheme::primary), tile), 0, 0, Qt::AlignCenter);
    return tile;
}

} // namespace

VContactSupport::VContactSupport(VContactSupportOptions options, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // A radius of 40, half the side of 80, makes this tile a circle.
    column->addWidget(iconTile(options.icon, 40, 80, 40, this), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceXl));
    auto* title = new VLabel(options.title, textTheme().headlineSmall.withWeight(600), std::nullopt, this);
    auto* message = new VLabel(options.message, textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurface).withOpacity(0.7), this);
    // Both texts come from the caller at unknown length, so they wrap instead of widening the
    // card.
    for (VLabel* label : {title, message}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(message);
    column->addSpacing(qRound(tokens::spaceXxl));

    // The callback holds a bare pointer to this card, which the row may use because it is the
    // card's child and is destroyed with it.
    liveChat_ = new VTapArea([this] { openSupport(); },
                             {.radius = tokens::radiusMedium,
                              .background = ThemeColor(&ColorScheme::surface),
                              .border = ThemeColor(&ColorScheme::outline).withOpacity(0.1)},
                             this);
    liveChat_->setObjectName(QStringLiteral("liveChat"));
    auto* row = new QHBoxLayout(liveChat_);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(0);
    row->addWidget(iconTile(QStringLiteral("chat"), 24, 48, tokens::radiusMedium, liveChat_));
    row->addSpacing(qRound(tokens::spaceLg));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    liveChatTitle_ = new VLabel(QString(), textTheme().titleSmall.withWeight(600), std::nullopt, liveChat_);
    liveChatSubtitle_ = new VLabel(QString(), textTheme().bodySmall, ThemeColor(&ColorScheme::onSurface).withOpacity(0.6), liveChat_);
    liveChatSubtitle_->setWordWrap(true);
    texts->addWidget(liveChatTitle_);
    texts->addWidget(liveChatSubtitle_);
    // The stretch of 1 gives the texts all the spare width, which keeps the arrow at the far end
    // of the row.
    row->addLayout(texts, 1);
    row->addSpacing(qRound(tokens::spaceSm));
    row->addWidget(new VIcon(QStringLiteral("arrow_forward_ios"), 16, ThemeColor(&ColorScheme::onSurface).withOpacity(0.4), liveChat_));
    column->addWidget(liveChat_);
    column->addSpacing(qRound(tokens::spaceLg));

    // The note's box: a faint surface-container tint with a hairline edge.
    auto* note = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer).withOpacity(0.3),
                               .border = ThemeColor(&ColorScheme::outline).withOpacity(0.1)},
                              this);
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(16, 12, 16, 12);
    noteRow->setSpacing(qRound(tokens::spaceMd));
    // Aligned to the top so that the icon stays beside the first line when the note wraps over
    // several.
    noteRow->addWidget(new VIcon(QStringLiteral("info"), 20, ThemeColor(&ColorScheme::primary), note), 0, Qt::AlignTop);
    auto* noteText = new VLabel(options.note, textTheme().bodySmall, ThemeColor(&ColorScheme::onSurface).withOpacity(0.7), note);
    noteText->setWordWrap(true);
    noteRow->addWidget(noteText, 1);
    column->addWidget(note);
    // Has to come after the row and its two labels are created, because it writes to all three.
    retranslate();
}

void VContactSupport::openSupport()
{
    // Read at each press rather than kept from construction, so the row is always shown and an
    // empty setting only matters once it is pressed.
    const QString uuid = deploymentSetting(deployment_keys::kSupportChannelUuid);
    if (uuid.isEmpty()) {
        qCWarning(lcSupport) << "[ContactSupport] ⚠️ no support channel is configured";
        return;
    }
    // With no router to be found from this widget, the press ends here without pushing anything.
    if (AppRouter* router = AppRouter::of(this)) {
        // The channel travels in the route's arguments under the key "uuid"; the name is part of
        // the agreement with the chat route.
        router->push(QStringLiteral("/chat-room"), ArgumentMap{{QStringLiteral("uuid"), uuid}});
    }
}

void VContactSupport::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    liveChatTitle_->setText(texts.contactSupportLiveChat());
    liveChatSubtitle_->setText(texts.contactSupportLiveChatSubtitle());
    // The row is one pressable item made of several widgets, so it carries its own accessible
    // name, the same words as its title.
    liveChat_->setAccessibleName(texts.contactSupportLiveChat());
}

void VContactSupport::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VContactSupport::showEvent(QShowEvent* event)
{
    // The card can be built without a parent and placed later, and l10n is asked with the card as
    // its context, so the texts are fetched again when it appears.
    retranslate();
    QWidget::showEvent(event);
}

} // namespace velmora
