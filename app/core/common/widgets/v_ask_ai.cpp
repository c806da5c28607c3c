/*
 * Puts a question to an AppAskAiCubit and shows how it goes in a bottom sheet. VAskAI's button
 * runs askAI(), which hands the instruction to the cubit and then opens a sheet around an
 * AskAiResponse bound to that same cubit. From there control runs through the cubit: a state
 * delivered to the binding goes to show(), which swaps the view below the sheet's header. VAskAI
 * takes no part in the reply, and it holds the cubit by reference, so the cubit must outlive it.
 */
#include "core/common/widgets/v_ask_ai.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/error/failure_text.h"
#include "core/l10n/core_texts.h"
#include "core/theme/tokens.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kSheetHeightFactor = 0.8;
// The ask button is a rounded box, not the usual pill.
constexpr qreal kAskButtonRadius = 12;
constexpr qreal kAskButtonIconGap = 8;

// A centred column for the waiting and the failure states.
QWidget* centred(std::initializer_list<QWidget*> views, QWidget* parent)
{
    // The views may come without a parent: adding them to the column makes box their parent, so
    // deleting box deletes them too. The equal stretches above and below keep the group in the
    // vertical middle.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(qRound(tokens::spaceMd));
    column->addStretch(1);
    for (QWidget* view : views) {
        column->addWidget(view, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

// The header is built once; below it content_ carries one current view, tracked by shown_ and
// replaced by show().
class AskAiResponse : public QWidget {
public:
    AskAiResponse(AppAskAiCubit& askAi, std::function<QWidget*(const Json&, QWidget*)> builder, QWidget* parent)
        : QWidget(parent), builder_(std::move(builder))
    {
        setObjectName(QStringLiteral("askAiResponse"));
        const CoreTexts& texts = l10n(parent).core();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 16, 12, 16);
        column->setSpacing(qRound(tokens::spaceMd));
        auto* header = new QHBoxLayout;
        header->setSpacing(0);
        header->addWidget(new VIcon(QStringLiteral("auto_awesome"), 20, ThemeColor(&ColorScheme::primary), this));
        header->addSpacing(qRound(tokens::spaceSm));
        header->addWidget(new VLabel(texts.askAiResponseTitle(), textTheme().titleLarge.withWeight(600), std::nullopt, this));
        header->addStretch(1);
        auto* close = new VIconButton(QStringLiteral("close"), 22, ThemeColor(&ColorScheme::onSurface), texts.askAiClose(), this);
        close->setObjectName(QStringLiteral("close"));
        // The overlay is looked up at the click, because this widget is built before it is put
        // into a sheet. Outside an overlay the button does nothing.
        connect(close, &QAbstractButton::clicked, this, [this] {
            if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
                overlay->close();
            }
        });
        header->addWidget(close);
        column->addLayout(header);
        column->addWidget(new VDivider({}, this));
        content_ = new QVBoxLayout;
        column->addLayout(content_, 1);
        // Bound last, because show() adds its view to content_, which must exist by the time a
        // state arrives.
        askAi.bind(this, [this](const AppAskAiCubit::StatePtr& state) { show(*state); });
    }

private:
    void show(const AppAskAiState& state)
    {
        // deleteLater() leaves the old view alive until control is back in the event loop, so it
        // is hidden at once; otherwise it would share the space with its successor until then.
        if (shown_) {
            shown_->deleteLater();
            shown_->hide();
        }
        const AppLocalizations& texts = l10n(this);
        if (const auto* success = dynamic_cast<const AppAskAiSuccess*>(&state)) {
            auto* scroll = new QScrollArea(this);
            scroll->setFocusPolicy(Qt::NoFocus);
            scroll->setObjectName(QStringLiteral("reply"));
            // The reply follows the viewport's width, so long text can wrap and scroll down
            // instead of keeping the width of its size hint.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->viewport()->setAutoFillBackground(false);
            // The scroll area takes ownership of the built view. Without a builder an empty widget
            // stands in, so a success still replaces the waiting view.
            scroll->setWidget(builder_ ? builder_(success->reply, scroll) : new QWidget(scroll));
            shown_ = scroll;
        } else if (const auto* failure = dynamic_cast<const AppAskAiFailure*>(&state)) {
            auto* message = new VLabel(failureText(failure->failure, texts), textTheme().bodyMedium,
                                       ThemeColor(&ColorScheme::onSurface).withOpacity(0.6));
            message->setAlignment(Qt::AlignHCenter);
            message->setWordWrap(true);
            shown_ = centred({new VIcon(QStringLiteral("error_outline"), 48, ThemeColor(&ColorScheme::error)),
                              new VLabel(texts.core().askAiError(), textTheme().titleMedium.withWeight(600)), message},
                             this);
            shown_->setObjectName(QStringLiteral("failure"));
        } else {
            // Every state that is neither a success nor a failure ends up here, including one from
            // before a question was asked.
            shown_ = centred({new VLoader(3, 32), new VLabel(texts.core().askAiThinking(), textTheme().titleMedium)}, this);
            shown_->setObjectName(QStringLiteral("thinking"));
        }
        content_->addWidget(shown_, 1);
        // A child added to a parent already on screen would otherwise appear only on a later pass
        // of the event loop.
        shown_->show();
    }

    std::function<QWidget*(const Json&, QWidget*)> builder_;
    QVBoxLayout* content_;
    // Clears itself when the view is destroyed, so the check in show() covers both the first state
    // and a view that is already gone.
    QPointer<QWidget> shown_;
};

} // namespace

// Keeps AskAiResponse local to this file; callers see a plain QWidget, owned by parent when one is
// given.
QWidget* buildAskAiResponse(AppAskAiCubit& askAi, std::function<QWidget*(const Json&, QWidget*)> builder, QWidget* parent)
{
    return new AskAiResponse(askAi, std::move(builder), parent);
}

VAskAI::VAskAI(VAskAIOptions options, AppAskAiCubit& askAi, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), askAi_(askAi)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    description_ = new VLabel(options_.description, textTheme().bodyLarge,
                              ThemeColor(&ColorScheme::onSurface).withOpacity(0.7), this);
    description_->setAlignment(Qt::AlignHCenter);
    description_->setWordWrap(true);
    column->addWidget(description_);
    column->addSpacing(qRound(tokens::spaceLg));
    // Created without a label; retranslate() at the end of the constructor fills it in.
    button_ = new VElevatedButton(QString(), [this] { askAI(); }, {.icon = QStringLiteral("auto_awesome"), .radius = kAskButtonRadius, .iconGap = kAskButtonIconGap}, this);
    button_->setObjectName(QStringLiteral("askAi"));
    column->addWidget(button_, 0, Qt::AlignHCenter);
    retranslate();
}

void VAskAI::askAI()
{
    // The question goes out before the sheet is built, so the sheet binds to a cubit that already
    // has the new instruction. The answer is not used here; it reaches the sheet through the
    // binding.
    askAi_.askAi(options_.instruction);
    // The builder is copied rather than moved, because options_ needs it again for the next
    // question.
    vShowModalBottomSheet(buildAskAiResponse(askAi_, options_.builder, this), this,
                          {.heightFactor = kSheetHeightFactor});
}

// Only stores the text: a question already sent keeps its old instruction.
void VAskAI::setInstruction(QString instruction)
{
    options_.instruction = std::move(instruction);
}

void VAskAI::setDescription(const QString& description)
{
    options_.description = description;
    description_->setText(description);
}

void VAskAI::retranslate()
{
    button_->setText(l10n(this).core().askAiButton());
    // Taken from the button's own text, so the spoken and the visible label cannot differ.
    button_->setAccessibleName(button_->text());
    button_->updateGeometry();
}

void VAskAI::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VAskAI::showEvent(QShowEvent* event)
{
    // The text is looked up through this widget, which may have been given another parent since it
    // was last set, so it is refreshed before each show.
    retranslate();
    QWidget::showEvent(event);
}

} // namespace velmora
