/*
 * Builds a settings entry from an icon, two stacked labels and, in the normal look, a trailing
 * chevron. The look is read once in the constructor and settles colours, padding and chevron. The
 * labels start empty, so setTexts has to run before the tile says anything, and again when the
 * language changes.
 */
#include "features/settings/presentation/widgets/settings_tile.h"

#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kIconSize = 25;
constexpr qreal kChevronSize = 22;
constexpr qreal kDangerSubtitleOpacity = 0.7;

} // namespace

SettingsTile::SettingsTile(const QString& icon, std::function<void()> onPressed, Look look, QWidget* parent)
    : PressableRow(tokens::radiusMedium, std::move(onPressed), parent)
{
    const bool danger = look == Look::danger;
    const ThemeColor accent = danger ? ThemeColor(&ComponentColors::errorText) : ThemeColor(&ColorScheme::onSurface);
    title_ = new VLabel(QString(), textTheme().titleMedium.withWeight(600), accent, this);
    subtitle_ = new VLabel(QString(), textTheme().bodySmall,
                           danger ? ThemeColor(&ColorScheme::onSurface).withOpacity(kDangerSubtitleOpacity)
                                  : ThemeColor(&ColorScheme::onSurfaceVariant),
                           this);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);

    // Created without a parent; addLayout below hands it to the row, which then owns it.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXxs));
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    auto* row = new QHBoxLayout(this);
    // One value serves top and bottom, so the smaller danger padding keeps the content centred.
    const int vertical = qRound(danger ? tokens::spaceSm : tokens::spaceMd);
    row->setContentsMargins(qRound(tokens::spaceMd), vertical, qRound(tokens::spaceMd), vertical);
    row->setSpacing(qRound(tokens::spaceLg));
    row->addWidget(new VIcon(icon, kIconSize, accent, this), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    if (!danger) {
        row->addWidget(new VIcon(QStringLiteral("chevron_right"), kChevronSize,
                                 ThemeColor(&ColorScheme::onSurfaceVariant), this),
                       0, Qt::AlignVCenter);
    }
    passPointerThrough();
}

// Updates what is drawn and what assistive tools read together, so the two cannot drift apart.
// Then updateGeometry tells the parent layout that the size may have changed, as longer texts can
// wrap onto more lines.
void SettingsTile::setTexts(const QString& title, const QString& subtitle)
{
    setText(title);
    title_->setText(title);
    subtitle_->setText(subtitle);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    updateGeometry();
}

// Read back from the label, which holds the current title; empty until setTexts has run.
QString SettingsTile::title() const
{
    return title_->text();
}

QString SettingsTile::subtitle() const
{
    return subtitle_->text();
}

} // namespace velmora
