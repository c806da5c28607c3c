/*
 * Asks what to do when a video has ended and returns the answer as a coroutine result.
 * buildContent() makes the message and buttons; each button closes the surrounding overlay with
 * its choice, and that value comes back to askAtVideoEnd() as a std::any.
 */
#include "features/library/presentation/video/video_end_dialog.h"

#include "features/library/l10n/library_texts.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <any>

namespace velmora {

namespace {

// Builds the content without a parent, to be handed to the dialog. hasNext selects the message and
// decides whether the next button exists, so that choice cannot be pressed after the last video.
QWidget* buildContent(const LibraryTexts& texts, bool hasNext)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("videoEndDialog"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VLabel(texts.libraryVideoEndedTitle(), textTheme().titleLarge.withWeight(600), std::nullopt, content));
    column->addSpacing(int(tokens::spaceMd));
    auto* message = new VLabel(hasNext ? texts.libraryVideoEndedNextOrReplay() : texts.libraryVideoEndedReplay(),
                               textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content);
    message->setObjectName(QStringLiteral("videoEndMessage"));
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(int(tokens::spaceXxl));

    // The overlay is looked up at the press, since the content is not yet inside one while the
    // buttons are being made. The lambda is copied into each button, so it must hold the content
    // pointer by value.
    const auto closeWith = [content](VideoEndChoice choice) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
            overlay->close(choice);
        }
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(tokens::spaceSm));
    buttons->addStretch(1);
    auto* close = new VTextButton(texts.libraryVideoClose(), [closeWith] { closeWith(VideoEndChoice::close); }, {}, content);
    close->setObjectName(QStringLiteral("videoEndClose"));
    buttons->addWidget(close);
    auto* replay = new VOutlinedButton(texts.libraryVideoReplay(), [closeWith] { closeWith(VideoEndChoice::replay); }, content);
    replay->setObjectName(QStringLiteral("videoEndReplay"));
    buttons->addWidget(replay);
    if (hasNext) {
        auto* next = new VElevatedButton(texts.libraryVideoNext(), [closeWith] { closeWith(VideoEndChoice::next); },
                                         {.icon = QStringLiteral("skip_next")}, content);
        next->setObjectName(QStringLiteral("videoEndNext"));
        next->setFixedWidth(next->sizeHint().width());
        buttons->addWidget(next);
    }
    column->addLayout(buttons);
    return content;
}

} // namespace

QCoro::Task<VideoEndChoice> askAtVideoEnd(QWidget* context, bool hasNext)
{
    QWidget* content = buildContent(l10n(context).library(), hasNext);
    // A local: g++ 12 mishandles a braced temporary inside a co_await expression.
    const AlertDialogOptions options{.barrierDismissible = true};
    // The coroutine is suspended here until the dialog is answered. Nothing after this line
    // touches the content or the context, so neither has to outlive the dialog.
    const std::any answer = co_await vShowAlertDialog(content, context, options);
    // The pointer form of any_cast gives null instead of throwing when the answer is empty or of
    // another type. A dialog dismissed without a button thus counts as close.
    const auto* choice = std::any_cast<VideoEndChoice>(&answer);
    co_return choice ? *choice : VideoEndChoice::close;
}

} // namespace velmora
