/*
 * Lays out a sheet that tells the user no account belongs to the typed e-mail, with suggestions
 * and two ways on. The constructor builds everything in an inner content widget and puts that into
 * a scroll area, so the sheet can be shorter than its content. Both buttons close the sheet
 * through the presenter that shows it, and the second then calls the caller's callback. sizeHint
 * reports the height of the content, which is why content_ is kept as a member.
 */
#include "features/auth/presentation/widgets/account_not_found_sheet.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Half of this is the badge's corner radius, 80 / 2 = 40, which makes the square a circle; a new
// size keeps the shape.
constexpr int kBadgeSize = 80;
constexpr int kBadgeIconSize = 40;
constexpr int kRowIconSize = 20;
constexpr int kPreferredWidth = 500;

// Finds the presenter from the widget itself, so the sheet needs no pointer to it. A widget that
// no overlay holds is left as it is.
void closeSheetOf(QWidget* content)
{
    if (PresenterOverlay* overlay = PresenterOverlay::of(content)) {
        overlay->close();
    }
}

} // namespace

// The texts are read once, through the parent, and are not registered for a later change of
// language. The e-mail is only displayed; the callback gets no argument, so a caller that needs
// the address must capture it.
AccountNotFoundSheet::AccountNotFoundSheet(const QString& email, std::function<void()> onCreateAccount,
                                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("accountNotFound"));
    const AuthTexts& texts = l10n(parent).auth();
    // The parts below are made without a parent: Qt gives them one when they join a layout that is
    // installed on a widget. content itself gets its parent from the scroll area at the end.
    auto* content = content_ = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = qRound(tokens::spaceXxl);
    column->setContentsMargins(side, qRound(tokens::spaceSm), side, qRound(tokens::spaceSm));
    column->setSpacing(0);

    auto* badge = new VSurface({.fill = ThemeColor(&ColorScheme::error).withOpacity(0.12), .radius = kBadgeSize / 2.0});
    badge->setFixedSize(kBadgeSize, kBadgeSize);
    auto* badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new VIcon(QStringLiteral("search_off"), kBadgeIconSize, ThemeColor(&ColorScheme::error)), 0,
                           Qt::AlignCenter);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(tokens::spaceMd));

    auto* title = new VLabel(texts.accountNotFoundTitle(), textTheme().titleLarge.withWeight(700));
    title->setObjectName(QStringLiteral("title"));
    auto* line = new VLabel(texts.accountNotFoundLine(), textTheme().bodyMedium,
                            ThemeColor(&ColorScheme::onSurfaceVariant));
    for (VLabel* label : {title, line}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    column->addWidget(title);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(line);
    column->addSpacing(qRound(tokens::spaceLg));

    auto* addressRow = new VSurface({.border = ThemeColor(&ColorScheme::outlineVariant), .radius = tokens::radiusSmall});
    auto* address = new QHBoxLayout(addressRow);
    address->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceMd), qRound(tokens::spaceMd),
                                qRound(tokens::spaceMd));
    address->setSpacing(qRound(tokens::spaceSm));
    address->addWidget(new VIcon(QStringLiteral("email"), kRowIconSize, ThemeColor(&ColorScheme::onSurfaceVariant)));
    auto* shownEmail = new VLabel(email, textTheme().bodyLarge.withWeight(600));
    shownEmail->setObjectName(QStringLiteral("email"));
    // An address can be wider than the sheet, and the horizontal scroll bar is off, so the label
    // may wrap.
    shownEmail->setWordWrap(true);
    // The stretch gives the label all the width the icon leaves, so the address starts right
    // beside the icon.
    address->addWidget(shownEmail, 1);
    column->addWidget(addressRow);
    column->addSpacing(qRound(tokens::spaceMd));

    auto* tips = new VSurface(
        {.fill = ThemeColor(&ColorScheme::primaryContainer).withOpacity(0.6), .radius = tokens::radiusMedium});
    auto* tipsColumn = new QVBoxLayout(tips);
    tipsColumn->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceMd), qRound(tokens::spaceLg),
                                   qRound(tokens::spaceMd));
    tipsColumn->setSpacing(qRound(tokens::spaceSm));
    // This layout belongs to no widget yet. addLayout below hands it to the tips column, and its
    // icon and label become children of the tips surface with it.
    auto* head = new QHBoxLayout;
    head->setSpacing(qRound(tokens::spaceSm));
    head->addWidget(new VIcon(QStringLiteral("lightbulb"), kRowIconSize, ThemeColor(&CustomColors::accent)));
    head->addWidget(new VLabel(texts.accountNotFoundSuggestionsHead(), textTheme().titleSmall.withWeight(600),
                               ThemeColor(&ColorScheme::onPrimaryContainer)),
                    1);
    tipsColumn->addLayout(head);
    auto* suggestions = new VLabel(texts.accountNotFoundSuggestions(), textTheme().bodyMedium,
                                   ThemeColor(&ColorScheme::onPrimaryContainer));
    suggestions->setObjectName(QStringLiteral("suggestions"));
    suggestions->setWordWrap(true);
    tipsColumn->addWidget(suggestions);
    column->addWidget(tips);
    column->addSpacing(qRound(tokens::spaceXl));

    // Only closes the sheet. What was typed on the page underneath is not touched from here.
    auto* tryAgain = new VElevatedButton(
        texts.accountNotFoundTryAgain(), [this] { closeSheetOf(this); }, {.icon = QStringLiteral("edit")});
    tryAgain->setObjectName(QStringLiteral("tryAgain"));
    column->addWidget(tryAgain);
    column->addSpacing(qRound(tokens::spaceMd));
    auto* createAccount = new VOutlinedButton(texts.accountNotFoundCreateAccount(),
                                              [this, onCreateAccount = std::move(onCreateAccount)] {
                                                  closeSheetOf(this);
                                                  // The callback is optional: with an empty one this
                                                  // button just closes the sheet, as the first one
                                                  // does.
                                                  if (onCreateAccount) {
                                                      onCreateAccount();
                                                  }
                                              });
    createAccount->setIconName(QStringLiteral("person_add"));
    createAccount->setObjectName(QStringLiteral("createAccount"));
    column->addWidget(createAccount);

    // The sheet takes a share of the window's height: a short window scrolls the content.
    auto* scroll = new QScrollArea(this);
    // A scroll area takes keyboard focus by default; without this, Tab would stop on it before it
    // reached the buttons.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so the wrapping labels fold to the
    // sheet's width and only the height is left to scroll.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Qt wants the widget's layout in place before this call, so it comes after the content is
    // built. The scroll area owns the content from here and turns its background filling on, so
    // the line that turns it off must stay below.
    scroll->setWidget(content);
    // The scroll area fills the widget it is given: the sheet's rounded surface shows through.
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// A scroll area limits its own size hint, so the height is asked of the content instead: content
// that wants 640 gives a hint of 500 by 640. This is only a wish; when the sheet gets less height,
// the scroll area takes up the difference.
QSize AccountNotFoundSheet::sizeHint() const
{
    return {kPreferredWidth, content_->sizeHint().height()};
}

} // namespace velmora
