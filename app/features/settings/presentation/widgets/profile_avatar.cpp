/*
 * Stacks a flag badge over a round avatar using fixed geometry instead of a layout. The
 * constructor places all the parts once from the radius and the flag size; afterwards setPicture
 * and setCountry change content and visibility but never positions, so the widget's size is
 * constant.
 */
#include "features/settings/presentation/widgets/profile_avatar.h"

#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/theme/theme_controller.h"

namespace velmora {

namespace {

constexpr QSizeF kFlagSize(20, 12);
constexpr int kBadgePadding = 3;
constexpr qreal kBadgeRadius = 4;
// Room around the badge for its shadow.
constexpr int kShadowRoom = 4;

} // namespace

ProfileAvatar::ProfileAvatar(std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent),
      avatar_(new VUserAvatar({.radius = kRadius, .hideStatus = true}, std::move(images), this)),
      // The flag's box: the surface colour with a light shadow under it.
      badge_(new VSurface({.fill = ThemeColor(&ColorScheme::surface),
                           .radius = kBadgeRadius,
                           .shadow = SurfaceShadow{.color = ThemeColor(&ComponentColors::cardShadow), .blur = 4,
                                                   .offset = {0, 1}}},
                          this, kShadowRoom)),
      flag_(new VCountryFlag(QString(), kFlagSize, 2, badge_))
{
    setObjectName(QStringLiteral("profileAvatar"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int side = qRound(2 * kRadius);
    avatar_->setGeometry(0, 0, side, side);
    // The padding and the shadow room apply on both sides: 20 + 2 * (3 + 4) = 34 wide and 12 + 14
    // = 26 high. With a side of 160 the badge is centred on (128, 19), so its top-left corner is
    // at (111, 6) and it stays inside the widget.
    const QSize badge(qRound(kFlagSize.width()) + 2 * (kBadgePadding + kShadowRoom),
                      qRound(kFlagSize.height()) + 2 * (kBadgePadding + kShadowRoom));
    // Over the circle's top-right edge, as far in as the circle lets it sit against it.
    badge_->setGeometry(qRound(side * 0.80) - badge.width() / 2, qRound(side * 0.12) - badge.height() / 2,
                        badge.width(), badge.height());
    flag_->move(kBadgePadding + kShadowRoom, kBadgePadding + kShadowRoom);
    // Hidden until setCountry supplies a code.
    badge_->hide();
}

QSize ProfileAvatar::sizeHint() const
{
    const int side = qRound(2 * kRadius);
    return {side, side};
}

void ProfileAvatar::setPicture(std::optional<ImageSource> picture, const QString& name)
{
    // Starts from the current options so that the radius and the hidden status set at construction
    // survive the change.
    VUserAvatarOptions options = avatar_->options();
    options.image = std::move(picture);
    options.name = name;
    avatar_->setOptions(std::move(options));
}

void ProfileAvatar::setCountry(const std::optional<QString>& code)
{
    // A code made up of spaces counts as no country.
    const bool shown = code && !code->trimmed().isEmpty();
    flag_->setCode(shown ? *code : QString());
    badge_->setVisible(shown);
    badge_->raise();
}

} // namespace velmora
