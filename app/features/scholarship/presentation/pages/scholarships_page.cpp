/*
 * Builds the scholarships tab with two faces, an invitation to subscribe and a notice for those
 * already subscribed, and shows one at a time. Both are built once in the constructor and stay
 * alive; showFace() only switches their outer boxes. A signed-in state from the user cubit fills
 * user_ and leads to showFace(), so the face follows the person's data and not the press of the
 * button. The texts start empty and are filled by the keepTranslated callbacks. The bell has to
 * exist before buildInvitation(), which places it.
 */
#include "features/scholarship/presentation/pages/scholarships_page.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/scholarship/l10n/scholarship_texts.h"
#include "features/scholarship/presentation/widgets/ringing_bell.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

constexpr qreal kBellSize = 80;
constexpr int kBellGap = 28;
constexpr int kTitleGap = 5;
constexpr int kBlockGap = 10;
constexpr qreal kCheckSize = 20;
constexpr int kCheckGap = 12;
constexpr int kFeatureGap = 5;
constexpr int kFeatureLines = 2;
constexpr qreal kTextLineHeight = 1.5;
constexpr qreal kFeatureOpacity = 0.8;
constexpr qreal kButtonIconSize = 20;
constexpr qreal kIllustrationWidth = 200;

// A column at most `maxWidth` wide, centred by stretches rather than by alignment, so the wrapped
// texts in it get their height for the width it is given.
QWidget* centred(QWidget* column, qreal maxWidth)
{
    // The column holds 1000 of the 1002 stretch parts, so in a row 300 wide it gets about 299.
    // Once it reaches its maximum width, the two outer stretches share what is left and keep it in
    // the middle.
    column->setMaximumWidth(qRound(maxWidth));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(column, 1000);
    layout->addStretch(1);
    return row;
}

// One thing the alerts offer: a check mark and the text, the pair aligned to the top.
VClampedText* addFeature(QVBoxLayout* column, QWidget* parent)
{
    // The text is made empty and handed back, so that the caller can fill it in the current
    // language. Each call also leaves a gap below its line, the last one included.
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kCheckGap);
    row->addWidget(new VIcon(QStringLiteral("check_circle"), kCheckSize, ThemeColor(&ColorScheme::primary), line), 0,
                   Qt::AlignTop);
    auto* text = new VClampedText(QString(), textTheme().bodyMedium.font(),
                                  ThemeColor(&ColorScheme::onSurface).withOpacity(kFeatureOpacity), kFeatureLines,
                                  1.2, line);
    // The stretch gives the text all the width beside the mark, so that it wraps only where the
    // row ends.
    row->addWidget(text, 1);
    column->addWidget(line);
    column->addSpacing(kFeatureGap);
    return text;
}

} // namespace

ScholarshipsPage::ScholarshipsPage(Dependencies dependencies, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scholarshipsPage"));
    // Made without a parent, since invitation_ does not exist yet; buildInvitation() takes it in.
    // A null ticker is fine here, because the bell then makes its own.
    bell_ = new RingingBell(kBellSize, dependencies.bellTicker);

    auto* body = new QWidget;
    auto* faces = new QVBoxLayout(body);
    faces->setContentsMargins(0, 0, 0, 0);
    faces->setSpacing(0);
    faces->addWidget(buildInvitation());
    faces->addWidget(buildNotice());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No title: the home frame shows the tab's. The page's own app bar carries the back arrow when
    // the tab is pushed (from the drawer).
    layout->addWidget(new VLayout(body, {.alignment = {}, .connectivity = std::move(dependencies.connectivity)}));

    // Bound only after both faces are built, because showFace() uses invitationScroll_ and
    // noticeBox_ without a null check.
    dependencies.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        // Any other state keeps the person last seen.
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            // Kept as a copy, so user_ outlasts the state it came from.
            user_ = signedIn->user;
            showFace();
        }
    });
    // Settles the faces even when no signed-in state has come yet: user_ is then empty and the
    // invitation shows.
    showFace();
}

QWidget* ScholarshipsPage::buildInvitation()
{
    invitation_ = new QWidget;
    invitation_->setObjectName(QStringLiteral("invitation"));
    auto* column = new QVBoxLayout(invitation_);
    column->setContentsMargins(0, qRound(tokens::spaceLg), 0, qRound(tokens::spaceXxl));
    column->setSpacing(0);
    bell_->setParent(invitation_);
    column->addWidget(bell_, 0, Qt::AlignHCenter);
    column->addSpacing(kBellGap);

    auto* title = new VLabel(QString(), textTheme().headlineSmall.withWeight(700), ThemeColor(&ColorScheme::onSurface),
                             invitation_);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(kTitleGap);

    auto* text = new VClampedText(QString(), textTheme().bodyMedium.font(), ThemeColor(&ColorScheme::onSurfaceVariant),
                                  VClampedText::kNoLimit, kTextLineHeight, invitation_);
    text->setObjectName(QStringLiteral("text"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(kBlockGap);

    // A braced list is evaluated from left to right, so index 0 is the topmost line in the column.
    // The translation callback below relies on that order.
    const std::array<VClampedText*, 3> features{addFeature(column, invitation_), addFeature(column, invitation_),
                                                addFeature(column, invitation_)};
    column->addSpacing(kBlockGap);

    getStarted_ = new VElevatedButton(QString(), [this] { getStarted(); },
                                      {.icon = QStringLiteral("rocket_launch"), .iconSize = kButtonIconSize}, invitation_);
    getStarted_->setObjectName(QStringLiteral("getStarted"));
    getStarted_->setFont(TextStyle{.size = 16, .weight = 600}.font());
    column->addWidget(getStarted_);
    // Takes up the spare height, so the content stays at the top of a tall page.
    column->addStretch(1);

    // The array of pointers is captured by value, since the local one is gone once this method
    // returns. The widgets themselves live on under invitation_.
    keepTranslated(invitation_, [title, text, features, this](const AppLocalizations& texts) {
        const ScholarshipTexts& t = texts.scholarship();
        title->setText(t.scholarshipInviteTitle());
        text->setText(t.scholarshipInviteText());
        features[0]->setText(t.scholarshipFeatureHandpicked());
        features[1]->setText(t.scholarshipFeatureReminders());
        features[2]->setText(t.scholarshipFeatureGuidance());
        getStarted_->setText(t.scholarshipGetStarted());
        getStarted_->setAccessibleName(t.scholarshipGetStarted());
    });

    // showFace() switches this scroll area and not invitation_, which disappears and returns with
    // it.
    invitationScroll_ = new ResponsiveScroll(centred(invitation_, tokens::contentNarrow));
    return invitationScroll_;
}

QWidget* ScholarshipsPage::buildNotice()
{
    notice_ = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/scholarship.svg"), kIllustrationWidth)});
    notice_->setObjectName(QStringLiteral("notice"));
    keepTranslated(notice_, [this](const AppLocalizations& texts) {
        notice_->setTitle(texts.scholarship().scholarshipNoneTitle());
        notice_->setSubtitle(texts.scholarship().scholarshipNoneText());
    });
    // This box is what showFace() switches; notice_ is never hidden by itself, so its visibility
    // is that of the box.
    noticeBox_ = new QWidget;
    auto* column = new QVBoxLayout(noticeBox_);
    column->setContentsMargins(0, qRound(tokens::spaceXxl), 0, qRound(tokens::spaceXxl));
    column->addWidget(centred(notice_, tokens::contentMedium));
    column->addStretch(1);
    return noticeBox_;
}

void ScholarshipsPage::showFace()
{
    // Each link is tested before the next one is read, so a missing person or partner counts as
    // not subscribed.
    const bool subscribed = user_ && user_->partner && user_->partner->scholarshipSubscribed;
    // The two flags are opposites, so one face is shown whenever the other is hidden.
    invitationScroll_->setVisible(!subscribed);
    noticeBox_->setVisible(subscribed);
}

void ScholarshipsPage::getStarted()
{
    // Without a router the press does nothing. No result is awaited from the pushed route: the
    // face changes only when a signed-in state brings a subscribed partner.
    if (AppRouter* router = AppRouter::of(this)) {
        router->push(QStringLiteral("/scholarship-subscribe"));
    }
}

} // namespace velmora
