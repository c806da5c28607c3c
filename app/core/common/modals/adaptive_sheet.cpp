/*
 * Presents content as a centred dialog on desktop windows and as a sheet along the bottom edge
 * elsewhere, and hands back the value it is closed with. The fuller entry point first wraps the
 * content in a SheetBody, which carries the corners, padding and height share, and then goes
 * through the general one. That one picks the form, adds the SheetDialog frame for a dialog, opens
 * a PresenterOverlay and waits for its result. Both entry points make the same choice between
 * dialog and sheet, and the two tests have to agree or the corners won't suit the form.
 */
#include "core/common/modals/adaptive_sheet.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/presenter_panel.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/l10n/core_texts.h"
#include "core/responsive/design_scale.h"
#include "core/responsive/device_type.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kDialogMaxWidth = 500;
// Share of the window's height: a window 800 high allows a dialog of 720.
constexpr qreal kDialogMaxHeightFactor = 0.9;
constexpr int kCloseInset = 8;
constexpr qreal kSheetRadius = 16; // design units

// The wide window's frame of a sheet: the content at its own height and the round close button
// over its top-right corner.
class SheetDialog : public QWidget {
public:
    SheetDialog(QWidget* content, int maxHeight) : content_(content)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        // PresenterOverlay reads these maximums when it places the panel, and heightForWidth()
        // below uses the same height limit.
        setMaximumSize(kDialogMaxWidth, maxHeight);

        close_ = new VIconButton(QStringLiteral("close"), 20, ThemeColor(&ColorScheme::onSurface),
                                 l10n(content).core().presenterClose(), this, 4);
        close_->setObjectName(QStringLiteral("sheetClose"));
        // Named in the language of the window it opens over, not of the content made before it.
        keepTranslated(close_, [close = close_](const AppLocalizations& texts) {
            close->setAccessibleName(texts.core().presenterClose());
        });
        auto* shadow = new QGraphicsDropShadowEffect(close_);
        // An alpha of 26 out of 255 is about a tenth, a faint black.
        shadow->setColor(QColor(0, 0, 0, 26));
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(4);
        close_->setGraphicsEffect(shadow);
        QObject::connect(close_, &QAbstractButton::clicked, this, [this] {
            if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
                overlay->close();
            }
        });
    }

    // The height is worked out for the limited width: content that asks for 640 is measured at
    // 500, where wrapped text may need more lines.
    QSize sizeHint() const override
    {
        const int width = std::min(kDialogMaxWidth, content_->sizeHint().width());
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Content whose height doesn't depend on its width answers through its size hint. Either
        // way the limit holds: 900 of content under a maximum of 720 gives 720.
        const int natural = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
        return std::min(natural, maximumHeight());
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const QSize button = close_->sizeHint();
        // The button is outside the layout, so it is placed by hand on each resize. In a dialog
        // 500 wide, a button 28 wide would start at 500 - 8 - 28 = 464.
        close_->setGeometry(width() - kCloseInset - button.width(), kCloseInset, button.width(), button.height());
        // Keeps the button above the content, which fills the whole dialog and would otherwise be
        // able to cover it.
        close_->raise();
    }
    void paintEvent(QPaintEvent*) override
    {
        // The button's disc: the surface colour at 90 %.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(appTheme(this).colors.surface, 0.9));
        painter.drawEllipse(QRectF(close_->geometry()));
    }

private:
    QWidget* content_;
    VIconButton* close_;
};

// The sheet body's own surface: the content, sized to its share of the height when asked.
class SheetBody : public PresenterPanel {
public:
    SheetBody(QWidget* content, Corners corners, QMargins padding, std::optional<qreal> heightFactor)
        : PresenterPanel(content, corners, padding), heightFactor_(heightFactor)
    {
    }

    // With a height share set, the body has to report a height for width even if its content has
    // none; otherwise the overlay and the dialog's frame would use the size hint and pass the
    // share by.
    bool hasHeightForWidth() const override { return heightFactor_.has_value() || PresenterPanel::hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        if (heightFactor_) {
            // The share is of the window's height, whatever the width: 0.5 in a window 800 high
            // gives 400. The body must already sit in its window, since a widget without a parent
            // is its own window. Inside a dialog the frame's limit still applies, so 0.95 gives
            // 720 there, not 760.
            return int(window()->height() * *heightFactor_);
        }
        return PresenterPanel::heightForWidth(width);
    }

private:
    std::optional<qreal> heightFactor_;
};

} // namespace

QCoro::Task<std::any> showAdaptiveBottomSheet(std::function<QWidget*()> build, QWidget* context,
                                              AdaptiveSheetOptions options)
{
    QWidget* content = build();
    PresenterOverlay* overlay = nullptr;
    if (isDesktopDevice(context) && !options.mobile) {
        // Taken once at opening. If the window shrinks later, the overlay limits the panel to the
        // window's own height instead.
        const int maxHeight = int(context->window()->height() * kDialogMaxHeightFactor);
        overlay = PresenterOverlay::open(context, new SheetDialog(content, maxHeight),
                                         {.placement = PanelPlacement::centre,
                                          .barrier = QColor(0, 0, 0, 0x8A),
                                          .barrierDismissible = options.isDismissible,
                                          .escapeDismissible = options.isDismissible});
    } else {
        // Here the content is the panel itself, with no frame and no close button. Dragging is
        // passed on in this branch alone, as a dialog has no edge to be pulled towards.
        overlay = PresenterOverlay::open(context, content,
                                         {.placement = PanelPlacement::bottom,
                                          .barrier = QColor(0, 0, 0, 0x8A),
                                          .barrierDismissible = options.isDismissible,
                                          .escapeDismissible = options.isDismissible,
                                          .dragToClose = options.enableDrag});
    }
    // The overlay may be deleted before this resumes; result() keeps its own shares of what it
    // needs.
    co_return co_await overlay->result();
}

QCoro::Task<std::any> vShowModalBottomSheet(QWidget* content, QWidget* context, ModalSheetOptions options)
{
    // A sheet along the bottom edge is rounded at its top, by design units as the window grows; a
    // dialog all round, by the theme's large radius (design units would round a wide window's
    // dialog into a lozenge).
    const bool dialog = isDesktopDevice(context) && !options.mobile;
    const PresenterPanel::Corners corners = dialog ? PresenterPanel::Corners::all(tokens::radiusLarge)
                                                   : PresenterPanel::Corners::top(kSheetRadius * designUnit(context));
    // The body has no parent until the overlay, or the dialog's frame, takes it.
    auto* body = new SheetBody(content, corners, options.padding, options.heightFactor);
    body->setObjectName(QStringLiteral("sheetBody"));
    // The padding and height share aren't passed on, because the body already holds them.
    const AdaptiveSheetOptions sheet{
        .enableDrag = options.enableDrag, .isDismissible = options.isDismissible, .mobile = options.mobile};
    co_return co_await showAdaptiveBottomSheet([body] { return body; }, context, sheet);
}

} // namespace velmora
