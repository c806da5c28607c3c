/*
 * Builds the common body of an outcome dialog and a ready-made action for its button.
 * buildAccountDialogContent stacks the parts in a widget, and a press hands that widget to
 * onAction. closeAndGo makes such an action: it finds the overlay to close through the content and
 * the router to use through the page.
 */
#include "features/auth/presentation/widgets/account_dialog_content.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/theme/text_theme.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"

#include <QPointer>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kPictureWidth = 100;
// Wide enough for the title on one line, narrow enough for the smallest window with the dialog's space.
constexpr int kMinWidth = 360;

} // namespace

// The returned widget has no parent, so the caller must pass it on to a presenter or own it.
QWidget* buildAccountDialogContent(AccountDialogContentOptions options)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* picture = new VSvgPicture(options.picture, kPictureWidth, std::nullopt, content);
    hideFromAccessibility(picture); // the title under it says it
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceLg));
    auto* title = new VLabel(options.title, textTheme().titleLarge.withWeight(700), std::nullopt, content);
    title->setObjectName(QStringLiteral("title"));
    auto* line = new VLabel(options.line, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content);
    for (VLabel* label : {title, line}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(line);
    column->addSpacing(qRound(tokens::spaceXxl));
    // onAction is called without a test, so it must be set: calling an empty std::function throws.
    // The raw content pointer holds because the button is a child of that widget.
    auto* button = new VElevatedButton(
        options.action, [content, onAction = std::move(options.onAction)] { onAction(content); }, {}, content);
    button->setObjectName(QStringLiteral("action"));
    column->addWidget(button);
    content->setMinimumWidth(kMinWidth);
    return content;
}

std::function<void(QWidget* content)> closeAndGo(QWidget* page, QString path)
{
    // The page is held by a QPointer because the dialog may outlast it: once the page is gone the
    // router is null, and a press only closes the dialog.
    return [page = QPointer<QWidget>(page), path = std::move(path)](QWidget* content) {
        // The router is looked up first: closing the dialog may take the page with it.
        AppRouter* router = page ? AppRouter::of(page) : nullptr;
        if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
            overlay->close();
        }
        if (router) {
            router->go(path);
        }
    };
}

} // namespace velmora
