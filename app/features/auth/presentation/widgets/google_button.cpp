/*
 * Draws a pill-shaped sign-in button and keeps it in step with AuthBloc. A click only adds an
 * AuthGoogle event; the bloc's states then come back through the binding and decide in setLoading
 * whether the mark and label or the spinner show. The mark and the spinner are child widgets
 * placed by hand, while the label is painted, so place and paintEvent both start from contentWidth
 * to keep mark and label side by side.
 */
#include "features/auth/presentation/widgets/google_button.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace velmora {

namespace {

constexpr qreal kGap = 10;
constexpr qreal kHorizontalPadding = 24;
constexpr qreal kLoaderLineWidth = 2;
constexpr qreal kFocusInset = 3;

} // namespace

GoogleButton::GoogleButton(std::shared_ptr<AuthBloc> bloc, QWidget* parent)
    : VPressable(parent), bloc_(std::move(bloc)),
      logo_(new VSvgPicture(QStringLiteral(":/images/google_g.svg"), kLogoSize, std::nullopt, this)),
      loader_(new VLoader(kLoaderLineWidth, VLoader::kDefaultSize, this))
{
    setObjectName(QStringLiteral("googleButton"));
    hideFromAccessibility(logo_); // the button's words say it
    setFont(componentText().buttonLabel.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    loader_->hide();
    // A new label changes the content's width. The layout must ask for the size again, and the
    // mark must move even if no resize follows.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        setText(texts.auth().googleButtonLabel());
        updateGeometry();
        place();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The click does not set loading_ itself: the button changes only once the bloc reports
        // AuthGoogleLoading.
        if (!loading_) {
            bloc_->add<AuthGoogle>();
        }
    });
    bloc_->bind(this, [this](const AuthBloc::StatePtr& state) {
        // The cast gives null for a state of another type, so whatever follows the loading state,
        // success or failure, brings the button back.
        setLoading(dynamic_cast<const AuthGoogleLoading*>(state.get()) != nullptr);
    });
}

void GoogleButton::setLoading(bool loading)
{
    loading_ = loading;
    setEnabled(!loading);
    logo_->setVisible(!loading);
    loader_->setVisible(loading);
    // The label is not a child that can be hidden; paintEvent leaves it out while loading, so a
    // repaint is needed.
    update();
}

qreal GoogleButton::contentWidth() const
{
    // A label 140 wide gives 20 + 10 + 140 = 170, and sizeHint then asks for 170 + 2 × 24 = 218.
    return kLogoSize + kGap + QFontMetricsF(font()).horizontalAdvance(text());
}

QSize GoogleButton::sizeHint() const
{
    return {qCeil(contentWidth() + 2 * kHorizontalPadding), kHeight};
}

QSize GoogleButton::minimumSizeHint() const
{
    // Only the side padding differs from sizeHint; the label counts in full because it is painted
    // without eliding.
    return {qCeil(contentWidth() + 2 * tokens::spaceLg), kHeight};
}

void GoogleButton::place()
{
    // In a button 300 wide with content of 170, the mark starts at (300 - 170) / 2 = 65 and the
    // painted label at 65 + 20 + 10 = 95. The spinner is centred on the whole button instead.
    const qreal left = (width() - contentWidth()) / 2;
    logo_->setGeometry(QRectF(left, (height() - kLogoSize) / 2, kLogoSize, kLogoSize).toRect());
    const QSize loader = loader_->sizeHint();
    loader_->setGeometry(QRect(QPoint((width() - loader.width()) / 2, (height() - loader.height()) / 2), loader));
}

void GoogleButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    place();
}

void GoogleButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a height of 40 the half-pixel inset leaves a pill 39 high, with a radius of 19.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    // White with black text in both themes: the mark's own colours need a white ground.
    paintSurface(painter, QRectF(rect()),
                 {.fill = ThemeColor(&CustomColors::neutral98), .border = ThemeColor(&ColorScheme::outlineVariant),
                  .radius = radius},
                 theme);
    paintStateLayer(painter, pill, radius, theme.custom.neutral10, InteractionState::of(*this, keyboardFocus_));
    if (!loading_) {
        painter.setPen(theme.custom.neutral10);
        painter.setFont(font());
        // Must use the same left edge as place, or the label drifts away from the mark.
        const qreal textLeft = (width() - contentWidth()) / 2 + kLogoSize + kGap;
        painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (keyboardFocus_.visible()) {
        // The radius shrinks by the same 3 as the rectangle, 19.5 to 16.5, so the ring runs
        // parallel to the pill's edge.
        paintFocusRing(painter, pill.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset),
                       radius - kFocusInset, theme.components.focusRing);
    }
}

} // namespace velmora
