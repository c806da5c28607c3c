/*
 * Builds the content of a permission sheet, shows it and waits for it to close. Both public
 * coroutines get their widget from sheetContent, which varies by a flag and the second button's
 * label, and pass it to vShowModalBottomSheet with their own dismissal options. The user's answer
 * travels through the callbacks and not through the task: a button's handler closes the overlay
 * around the content and then calls its callback, so a sheet closed in another way runs neither.
 */
#include "core/utils/notification_permission_prompts.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace velmora {
namespace {

constexpr int kPadding = 20;
constexpr int kEmojiCircle = 48;
constexpr int kSwingMs = 1200;

// The bell emoji in a faint primary-container circle, swinging to and fro without end.
class SwingingBell : public QWidget {
public:
    explicit SwingingBell(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kEmojiCircle, kEmojiCircle);
        // Start and end are the same angle, so the endless loop restarts without a jump. The
        // middle key at half the time gives 600 ms from -12 to 12 degrees and 600 ms back.
        swing_.setStartValue(-12.0);
        swing_.setKeyValueAt(0.5, 12.0);
        swing_.setEndValue(-12.0);
        swing_.setDuration(kSwingMs);
        swing_.setLoopCount(-1);
        swing_.setEasingCurve(QEasingCurve::InOutSine);
        // The angle is not stored anywhere else: a new value just asks for a repaint, and
        // paintEvent reads the current one from the animation.
        connect(&swing_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        swing_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The theme is looked up at each paint, so a changed colour scheme shows at the next
        // frame.
        painter.setBrush(withOpacity(appTheme(this).colors.primaryContainer, 0.3));
        painter.drawEllipse(QRectF(rect()));
        QFont font = painter.font();
        font.setPixelSize(26);
        painter.setFont(font);
        painter.translate(rect().center());
        painter.rotate(swing_.currentValue().toReal());
        painter.drawText(QRectF(-kEmojiCircle / 2.0, -kEmojiCircle / 2.0, kEmojiCircle, kEmojiCircle), Qt::AlignCenter,
                         QString::fromUcs4(U"\U0001F514"));
    }

private:
    // Held by value, so the endless animation ends with the widget and cannot call update() on a
    // destroyed one.
    QVariantAnimation swing_;
};

// The content of either sheet: the title (with the bell on the ask sheet), the explanation and two
// buttons of equal width. Each button closes the sheet, then runs its action.
QWidget* sheetContent(QWidget* context, bool ask, const QString& secondLabel, std::function<void()> onNotNow,
                      std::function<void()> onSecond)
{
    const CoreTexts& texts = l10n(context).core();
    // Created without a parent; the callers pass it on to vShowModalBottomSheet.
    auto* content = new QWidget;
    content->setObjectName(ask ? QStringLiteral("notificationPermissionAsk")
                               : QStringLiteral("notificationPermissionPermanentlyDenied"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // The column adds no spacing of its own, so the addSpacing calls below are the whole gap
    // between two rows.
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(qRound(tokens::spaceMd));
    if (ask) {
        header->addWidget(new SwingingBell(content));
    }
    auto* title = new VLabel(texts.notificationPermissionTitle(),
                             (ask ? textTheme().titleMedium : textTheme().titleLarge).withWeight(700), std::nullopt, content);
    title->setWordWrap(true);
    // The stretch gives the title all the width the bell leaves, and a long translation wraps
    // inside it.
    header->addWidget(title, 1);
    column->addLayout(header);
    column->addSpacing(qRound(tokens::spaceSm));
    auto* message = new VLabel(texts.notificationPermissionMessage(), textTheme().bodyMedium,
                               ThemeColor(&ColorScheme::onSurfaceVariant), content);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(qRound(tokens::spaceLg));

    // Guarded because a handler may run when the content is already gone: the closing step is then
    // skipped, but the action still runs.
    QPointer<QWidget> sheet(content);
    // Wraps an action into a button handler. The handler owns its copy of the guarded pointer and
    // the moved action, so it does not depend on this function's locals after the return.
    const auto closeThen = [sheet](std::function<void()> action) {
        return [sheet, action = std::move(action)] {
            if (sheet) {
                if (PresenterOverlay* overlay = PresenterOverlay::of(sheet)) {
                    overlay->close();
                }
            }
            // Calling an empty std::function throws, so a button without an action just closes the
            // sheet.
            if (action) {
                action();
            }
        };
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(tokens::spaceMd));
    auto* notNow = new VOutlinedButton(texts.notificationPermissionNotNow(), closeThen(std::move(onNotNow)), content);
    notNow->setObjectName(QStringLiteral("notNow"));
    auto* second = new VElevatedButton(secondLabel, closeThen(std::move(onSecond)), {}, content);
    second->setObjectName(ask ? QStringLiteral("allow") : QStringLiteral("openSettings"));
    // Equal stretch factors share the row evenly, whatever the length of the two labels.
    buttons->addWidget(notNow, 1);
    buttons->addWidget(second, 1);
    column->addLayout(buttons);
    return content;
}

} // namespace

QCoro::Task<> showNotificationPermissionAskSheet(QWidget* context, std::function<void()> onAllow,
                                                 std::function<void()> onNotNow)
{
    // The callbacks change places here: sheetContent takes the "not now" action first, this
    // function takes it last. Both have the same type, so the compiler would not notice a swap.
    QWidget* content = sheetContent(context, true, l10n(context).core().notificationPermissionAllow(), std::move(onNotNow),
                                    std::move(onAllow));
    // The options are a local of the coroutine, so they stay alive in its frame until the wait
    // below ends.
    const ModalSheetOptions options{.enableDrag = false, .isDismissible = false};
    co_await vShowModalBottomSheet(content, context, options);
}

QCoro::Task<> showNotificationPermissionPermanentlyDeniedSheet(QWidget* context, std::function<void()> onNotNow,
                                                               std::function<void()> onOpenSettings)
{
    // Here the callbacks keep their order, unlike in the ask sheet.
    QWidget* content = sheetContent(context, false, l10n(context).core().notificationPermissionOpenSettings(),
                                    std::move(onNotNow), std::move(onOpenSettings));
    const ModalSheetOptions options{.enableDrag = false, .isDismissible = true};
    co_await vShowModalBottomSheet(content, context, options);
}

} // namespace velmora
