/*
 * Shows a modal bottom sheet that explains a feature the person can't use yet and offers one
 * button towards it. Both coroutines fill the same widget with their own texts, icon and route,
 * then wait on vShowModalBottomSheet. The button runs a closure prepared before the sheet opens,
 * which pushes the route on the router found from the opening page.
 */
#include "features/chat/presentation/widgets/chat_locked_feature_sheet.h"

#include "core/common/entity/package.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/pulsing_emoji.h"
#include "l10n/l10n_helper.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace velmora {

namespace {

constexpr int kPreferredWidth = 440;

// A face holding back tears.
const QString kCryingFace = QString::fromUcs4(U"\U0001F979");

// The shared body of both sheets: emoji, title, explanation and button in one column. The title
// and the explanation wrap, so longer translations make the sheet taller instead of cutting the
// text.
class LockedFeatureSheet final : public QWidget {
public:
    LockedFeatureSheet(const QString& title, const QString& text, const QString& button, const QString& icon,
                       std::function<void()> onPressed)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(qRound(tokens::spaceXxl), qRound(tokens::spaceXxl), qRound(tokens::spaceXxl),
                                   qRound(tokens::spaceXxl));
        column->setSpacing(0);
        column->addWidget(new PulsingEmoji(kCryingFace, this), 0, Qt::AlignHCenter);
        column->addSpacing(qRound(tokens::spaceLg));
        auto* heading = new VLabel(title, textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
        heading->setObjectName(QStringLiteral("sheetTitle"));
        heading->setAlignment(Qt::AlignHCenter);
        heading->setWordWrap(true);
        column->addWidget(heading);
        column->addSpacing(qRound(tokens::spaceSm));
        auto* explanation = new VLabel(text, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
        explanation->setObjectName(QStringLiteral("sheetText"));
        explanation->setAlignment(Qt::AlignHCenter);
        explanation->setWordWrap(true);
        column->addWidget(explanation);
        column->addSpacing(qRound(tokens::spaceXxl));
        auto* action = new VElevatedButton(button, std::move(onPressed), {.icon = icon}, this);
        action->setObjectName(QStringLiteral("sheetAction"));
        action->setAccessibleName(button);
        column->addWidget(action);
    }

    // Raises the layout's own width to at least kPreferredWidth and leaves the height alone: a
    // hint of 300 becomes 440, while 520 stays 520.
    QSize sizeHint() const override
    {
        const QSize hint = QWidget::sizeHint();
        return {qMax(hint.width(), kPreferredWidth), hint.height()};
    }
};

// Pushes `path` on the router of the page that opened the sheet, while there is one.
std::function<void()> pushing(QWidget* context, QString path, ArgumentMap arguments = {})
{
    // The router is looked up here, once, and held by a QPointer because the press comes later: if
    // the router is gone by then, or none was found, the press does nothing. Path and arguments
    // are kept inside the closure and not moved out, so a second press pushes the same route
    // again.
    return [router = QPointer<AppRouter>(AppRouter::of(context)), path = std::move(path), arguments] {
        if (router) {
            [[maybe_unused]] auto pushed = router->push(path, arguments);
        }
    };
}

} // namespace

// The list and the slug arrive by reference, and a coroutine doesn't copy what a reference points
// to. Both are read before the co_await; a read after it would need copies, as a caller's
// temporaries may be gone by then.
QCoro::Task<> showUpgradeBottomSheet(QWidget* context, const QStringList& features, const QString& tierSlug)
{
    const ChatTexts& texts = l10n(context).chat();
    ArgumentMap arguments;
    arguments.emplace(QStringLiteral("slug"), tierSlug);
    // The names are joined first and lowered afterwards, so "Web Search" and "Images" become "web
    // search, images". The slug serves twice: as the plan's name in the text and as the route's
    // "slug" argument.
    auto* sheet = new LockedFeatureSheet(
        texts.chatUpgradeTitle(),
        texts.chatUpgradeText(features.join(QStringLiteral(", ")).toLower(), Package::getPackageName(tierSlug)),
        texts.chatUpgradeButton(), QStringLiteral("star"),
        pushing(context, QStringLiteral("/service-subscribe"), std::move(arguments)));
    sheet->setObjectName(QStringLiteral("upgradeSheet"));
    const ModalSheetOptions options{.isDismissible = true};
    co_await vShowModalBottomSheet(sheet, context, options);
}

// Works as the upgrade sheet does, but its route takes no arguments, so pushing() gets its default
// empty map.
QCoro::Task<> showCreateProjectModal(QWidget* context)
{
    const ChatTexts& texts = l10n(context).chat();
    auto* sheet = new LockedFeatureSheet(texts.chatProjectTitle(), texts.chatProjectText(), texts.chatProjectButton(),
                                         QStringLiteral("folder_open"), pushing(context, QStringLiteral("/create-project")));
    sheet->setObjectName(QStringLiteral("createProjectSheet"));
    const ModalSheetOptions options{.isDismissible = true};
    co_await vShowModalBottomSheet(sheet, context, options);
}

} // namespace velmora
