#include "features/auth/presentation/pages/auth_form_frame.h"

#include "core/common/layout/v_blank_layout.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/responsive/responsive_scroll.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kFramePadding = 10; // design units

} // namespace

AuthFormFrame::AuthFormFrame(LocalizedText title, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                             QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    heading_ = new VLabel(QString(), textTheme().headlineSmall, std::nullopt, content);
    heading_->setObjectName(QStringLiteral("heading"));
    line_ = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content);
    for (VLabel* label : {heading_, line_}) {
        label->setWordWrap(true);
    }
    // The card keeps its distance from the form only while it shows.
    alertBox_ = new QWidget(content);
    alert_ = new VAlertCard(AlertType::error, QString(), alertBox_);
    alert_->setObjectName(QStringLiteral("errorCard"));
    auto* alertColumn = new QVBoxLayout(alertBox_);
    alertColumn->setContentsMargins(0, 0, 0, qRound(tokens::spaceLg));
    alertColumn->addWidget(alert_);
    alertBox_->hide();
    form_ = new VForm(content);
    formColumn_ = new QVBoxLayout(form_);
    formColumn_->setContentsMargins(0, 0, 0, 0);
    formColumn_->setSpacing(0);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(tokens::spaceXxl), 0, qRound(tokens::spaceXxl));
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(heading_);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(line_);
    column->addSpacing(qRound(tokens::spaceXxl));
    column->addWidget(alertBox_);
    column->addWidget(form_);
    column->addStretch(1);

    // Only above and below: the scroll view's side space is worked out from the window's width, so
    // space at the sides as well would narrow the column as the window grows.
    auto* body = new VBlankLayout(new ResponsiveScroll(content, tokens::contentNarrow), kFramePadding, 0, connectivity);
    // The body fills the scaffold: the scroll view centres the column itself. An aligned body would
    // be laid out at the scroll view's small preferred size on a wide window.
    layout_ = new VLayout(body, {.title = std::move(title), .alignment = Qt::Alignment(), .connectivity = std::move(connectivity)});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout_);
}

void AuthFormFrame::showError(const QString& message)
{
    alert_->setMessage(message);
    alertBox_->setVisible(!message.isEmpty());
}

void AuthFormFrame::setTexts(const QString& heading, const QString& line)
{
    heading_->setText(heading);
    line_->setText(line);
}

} // namespace velmora
