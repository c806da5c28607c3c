/*
 * Builds the page a signed-out person meets first, in a narrow and a wide arrangement made from
 * the same parts. The constructor hands ResponsiveLayout two builders; both call
 * buildWelcomeMessage() and buildSignupContent(), so wording and ways in stay alike. The wide
 * builder wraps its panels in a widget that recomputes width limits and margins from
 * LandingGeometry whenever its size changes. Texts are filled in through keepTranslated callbacks,
 * and failures of the Google sign-in arrive from AuthBloc and become a notice.
 */
#include "features/auth/presentation/pages/get_started_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/error/failure_text.h"
#include "core/responsive/device_type.h"
#include "core/responsive/responsive_layout.h"
#include "core/responsive/window_size_watcher.h"
#include "core/route/app_router.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "core/utils/notify_user.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/google_button.h"
#include "features/auth/presentation/widgets/landing_illustration.h"
#include "features/auth/presentation/widgets/landing_slogan.h"
#include "features/auth/presentation/widgets/language_selector.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kLogoSize = 30;
constexpr qreal kNameSize = 30;
constexpr qreal kNameSpacing = 0.5;
constexpr int kSloganGap = 20;
constexpr int kSelectorInset = 20;
constexpr int kMobileBottom = 40;
// A colour role named by member pointer, not a fixed colour. It is the counterpart of the primary
// role the page uses as its background, so the two must be changed together.
const ThemeColor kOnPage(&ColorScheme::onPrimary);

// The wide layout: the content row centred, the language pill over its top right corner.
class WideLanding : public QWidget {
public:
    // The two columns must already have layouts, because fit() writes margins through
    // column->layout() without checking it. The selector must come without a place in any layout,
    // since fit() positions it by hand.
    WideLanding(QWidget* content, QWidget* left, QWidget* right, QWidget* leftColumn, QWidget* rightColumn,
                QWidget* selector)
        : content_(content), left_(left), right_(right), leftColumn_(leftColumn), rightColumn_(rightColumn),
          selector_(selector)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        // The 1000 to 1 stretch gives the content nearly all the width until it meets its maximum;
        // what is left is then split evenly between the two sides. At 1200 wide the maximum is
        // 1080, so 60 stays free on each side.
        row->addWidget(content_, 1000);
        row->addStretch(1);
        content_->setParent(this);
        // The pill is not added to the row, so it needs its parent set here to be drawn over the
        // content and deleted with this widget.
        selector_->setParent(this);
        // The margins depend on the window's width and not only on this widget's, so a resize
        // event of this widget alone is not enough to keep them right.
        new WindowSizeWatcher(this, [this] { fit(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        fit();
    }

    // The pill asks for another size when the language's name changes: it is sized and placed again.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            fit();
        }
        return QWidget::event(event);
    }

private:
    // Applies the geometry for the current width, then places the pill. It may run any number of
    // times, as it sets absolute values and adds nothing up.
    void fit()
    {
        const LandingGeometry g = LandingGeometry::of(width(), windowWidth(this));
        // The minimum is cut to the width at hand, so below 600 the content shrinks with the
        // widget instead of being pushed past its edges. At 500 wide the minimum is 500, while
        // contentMax stays at 600 and so never falls below it.
        content_->setMinimumWidth(qRound(std::min(g.contentMin, qreal(width()))));
        content_->setMaximumWidth(qRound(g.contentMax));
        left_->setMaximumWidth(qRound(g.leftMax));
        right_->setMaximumWidth(qRound(g.illustrationMax));
        for (QWidget* column : {leftColumn_, rightColumn_}) {
            column->layout()->setContentsMargins(g.marginX, g.marginY, g.marginX, g.marginY);
        }
        // The size must be settled before the move, because the pill is anchored by its right
        // edge. On a widget 1200 wide, a pill 120 wide lands at x = 1200 - 20 - 120 = 1060.
        selector_->adjustSize();
        selector_->move(width() - kSelectorInset - selector_->width(), kSelectorInset);
        // Keeps the pill above the content row, which covers the same corner and would otherwise
        // be able to hide it or take its clicks.
        selector_->raise();
    }

    QWidget* content_;
    QWidget* left_;
    QWidget* right_;
    QWidget* leftColumn_;
    QWidget* rightColumn_;
    QWidget* selector_;
};

// A scroll view that shows only its content, on the page's own background.
QScrollArea* transparentScroll(QWidget* content)
{
    auto* scroll = new QScrollArea;
    // The scroll area itself is no Tab stop, so the keyboard goes straight to the controls inside
    // it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size and scrolls only once its minimum height no longer
    // fits. The stretches in the columns rely on this: without it there would be no spare height
    // to share out.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // After setWidget, which fills the content's background.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// Everything is derived from 90% of the width. At 1200 that is 1080: contentMax 1080, leftMax 432,
// illustrationMax 648. At 1800 it is 1620: contentMax is capped at 1500 and leftMax at 500, while
// illustrationMax has no cap and becomes 972.
LandingGeometry LandingGeometry::of(qreal width, qreal windowWidth)
{
    const qreal wide = 0.9 * width;
    // Only the margins look at the window; a window of exactly 1000 already gets the larger ones.
    const bool roomy = windowWidth >= 1000;
    return {.contentMin = 600,
            .contentMax = std::max(600.0, std::min(wide, 1500.0)),
            .leftMax = std::min(0.4 * wide, 500.0),
            .illustrationMax = 0.6 * wide,
            .marginX = roomy ? 100 : 40,
            .marginY = roomy ? 80 : 40};
}

GetStartedPage::GetStartedPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services,
                               std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), config_(std::move(services.config)), clock_(std::move(clock))
{
    setObjectName(QStringLiteral("getStartedPage"));
    // The builders run when ResponsiveLayout calls them, so they may use only members that are set
    // by then and must each return a complete new widget tree.
    auto* body = new ResponsiveLayout([this] { return buildMobileLayout(); }, [this] { return buildDesktopLayout(); });
    auto* layout = new VLayout(body, {.hideAppBar = true,
                                      .canPop = false,
                                      .backgroundColor = ThemeColor(&ColorScheme::primary),
                                      .bodyPaddingOff = true,
                                      .alignment = Qt::Alignment(),
                                      .connectivity = std::move(services.connectivity)});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout);
    // States other than a Google failure are ignored here. The texts are looked up when the
    // failure arrives, so the message is in the language in use at that moment.
    bloc_->listen(this, [this](const AuthBloc::StatePtr& state) {
        if (const auto* failed = dynamic_cast<const AuthGoogleFailure*>(state.get())) {
            helpers::notifyUser(this, failureText(failed->failure, l10n(this)), {.type = FlushBarType::error});
        }
    });
}

// Searches the child tree on each call, as the two getters below do, because each builder makes
// its own views and no member points to them.
LandingSlogan* GetStartedPage::slogan() const
{
    return findChild<LandingSlogan*>();
}

LandingIllustration* GetStartedPage::illustration() const
{
    return findChild<LandingIllustration*>();
}

LanguageSelector* GetStartedPage::languageSelector() const
{
    return findChild<LanguageSelector*>();
}

QWidget* GetStartedPage::buildWelcomeMessage(QWidget* parent)
{
    auto* welcome = new QWidget(parent);
    auto* row = new QHBoxLayout(welcome);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(tokens::spaceMd));
    // Starts empty; the callback at the end of this method supplies the text.
    auto* name = new VLabel(QString(), textTheme().headlineSmall.withSize(kNameSize), kOnPage, welcome);
    // The spacing is set on a copy of the label's own font, so the size given above is kept.
    QFont font = name->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, kNameSpacing);
    name->setFont(font);
    auto* logo = new VSvgPicture(QStringLiteral(":/logo/home.svg"), kLogoSize, kOnPage, welcome);
    hideFromAccessibility(logo); // the name beside it says it
    row->addWidget(logo);
    row->addWidget(name);
    row->addStretch(1);
    keepTranslated(welcome, [name](const AppLocalizations& texts) { name->setText(texts.auth().landingProductName()); });
    return welcome;
}

QWidget* GetStartedPage::buildSignupContent(QWidget* parent)
{
    auto* entries = new QWidget(parent);
    entries->setObjectName(QStringLiteral("landingEntries"));
    // Made in the order they are drawn, which Tab follows: Google, then e-mail.
    auto* google = new GoogleButton(bloc_, entries);
    auto* divider = new VDivider({.color = kOnPage.withOpacity(0.6), .textColor = kOnPage}, entries);
    auto* email = new VElevatedButton(QString(), [this] {
        // The router is looked up at the press, not when the page is built. Without one the press
        // does nothing.
        if (AppRouter* router = AppRouter::of(this)) {
            router->push(QStringLiteral("/signin"));
        }
    }, {.icon = QStringLiteral("mail"), .backgroundColor = ThemeColor(&CustomColors::success),
        .foregroundColor = ThemeColor(&CustomColors::onSuccess)}, entries);
    email->setObjectName(QStringLiteral("continueWithEmail"));
    auto* column = new QVBoxLayout(entries);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(google);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(divider);
    column->addSpacing(qRound(tokens::spaceLg));
    column->addWidget(email);
    column->addSpacing(qRound(tokens::spaceXl));
    column->addWidget(new VTermsPrivacyPolicy(
        {.linkColor = kOnPage, .textColor = kOnPage.withOpacity(0.85), .config = config_}, entries));
    // Both captured widgets are children of entries, the widget the callback is tied to.
    keepTranslated(entries, [divider, email](const AppLocalizations& texts) {
        divider->setText(texts.auth().landingDivider());
        email->setText(texts.auth().landingContinueWithEmail());
        // A translation can be longer or shorter, so the layout is told to ask the button for its
        // size again.
        email->updateGeometry();
    });
    return entries;
}

QWidget* GetStartedPage::buildDesktopLayout()
{
    auto* left = new QWidget;
    auto* leftColumn = new QWidget;
    auto* leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setSpacing(0);
    // This stretch and the one at the end centre the column vertically. The margins are left out
    // here because WideLanding::fit() sets them.
    leftLayout->addStretch(1);
    leftLayout->addWidget(buildWelcomeMessage(leftColumn));
    leftLayout->addSpacing(kSloganGap);
    leftLayout->addWidget(new LandingSlogan(clock_, leftColumn));
    leftLayout->addSpacing(qRound(tokens::spaceXxxl));
    leftLayout->addWidget(buildSignupContent(leftColumn));
    leftLayout->addStretch(1);
    auto* leftFrame = new QVBoxLayout(left);
    leftFrame->setContentsMargins(0, 0, 0, 0);
    leftFrame->addWidget(transparentScroll(leftColumn));

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(new LandingIllustration(clock_, right), 0, Qt::AlignCenter);

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The 2 to 3 stretch matches the 0.4 and 0.6 shares in LandingGeometry::of(); change them
    // together.
    row->addWidget(left, 2);
    row->addWidget(right, 3);
    // The right panel is passed twice: once for its width limit and once as the column whose
    // margins are set. The left side needs two widgets, since its margins belong inside the scroll
    // view.
    return new WideLanding(content, left, right, leftColumn, right, new LanguageSelector);
}

// The whole column scrolls, and the pill is an ordinary first row instead of floating. The two
// stretches keep the illustration in the middle of any spare height and shrink to nothing on a
// short window.
QWidget* GetStartedPage::buildMobileLayout()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    const int side = qRound(tokens::spaceXl);
    layout->setContentsMargins(side, side, side, kMobileBottom);
    layout->setSpacing(0);
    layout->addWidget(new LanguageSelector(column), 0, Qt::AlignLeft);
    layout->addSpacing(qRound(tokens::spaceXxl));
    layout->addWidget(buildWelcomeMessage(column));
    layout->addSpacing(kSloganGap);
    layout->addWidget(new LandingSlogan(clock_, column));
    layout->addStretch(1);
    layout->addWidget(new LandingIllustration(clock_, column));
    layout->addStretch(1);
    // A signed-out person must always have a way in, on a narrow window too.
    layout->addWidget(buildSignupContent(column));
    return transparentScroll(column);
}

} // namespace velmora
