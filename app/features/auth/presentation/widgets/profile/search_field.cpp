/*
 * Draws a rounded search box around a frameless line editor, with a search icon before it and a
 * clear button after it. Changes to the editor's text toggle the clear button and are passed on as
 * `textChanged`. The box paints its own border from the editor's focus, so it watches the editor's
 * focus events.
 */
#include "features/auth/presentation/widgets/profile/search_field.h"

#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace velmora {

SearchField::SearchField(const QString& hint, const QString& clearLabel, QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this)),
      clear_(new VIconButton(QStringLiteral("close"), 18, ThemeColor(&ColorScheme::onSurfaceVariant),
                             clearLabel, this, tokens::spaceXs))
{
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(tokens::spaceMd), 0, qRound(tokens::spaceSm), 0);
    row->setSpacing(qRound(tokens::spaceSm));
    row->addWidget(new VIcon(QStringLiteral("search"), 20, ThemeColor(&ColorScheme::onSurfaceVariant), this));
    row->addWidget(line_, 1);
    row->addWidget(clear_);

    line_->setFrame(false);
    line_->setPlaceholderText(hint);
    line_->setAccessibleName(hint);
    line_->setFont(componentText().fieldInput.font());
    QPalette bare = line_->palette();
    // The editor's own background would cover the fill painted by `paintEvent`.
    bare.setColor(QPalette::Base, Qt::transparent);
    line_->setPalette(bare);
    line_->installEventFilter(this);
    // Giving focus to the field puts the cursor in the editor.
    setFocusProxy(line_);

    clear_->hide();
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        // Clearing a non-empty editor emits its `textChanged`, so the handler below hides the
        // button and reports the empty text. Focus then goes to the editor for further typing.
        line_->clear();
        line_->setFocus(Qt::OtherFocusReason);
    });
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        update();
        emit textChanged(text);
    });
}

QString SearchField::text() const
{
    return line_->text();
}

void SearchField::paintEvent(QPaintEvent*)
{
    const ColorScheme& c = appTheme(this).colors;
    const bool focused = line_->hasFocus();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = focused ? 2 : 1;
    painter.setPen(QPen(focused ? c.primary : c.outlineVariant, border));
    painter.setBrush(c.surfaceContainerLow);
    // The pen is centred on the shape's edge, so half its width is taken off each side: 1 when
    // focused, 0.5 otherwise.
    const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.drawRoundedRect(shape, tokens::radiusMedium, tokens::radiusMedium);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // A focus change repaints the editor, not this parent, whose border depends on it. The
        // event is only observed and still goes through the base filter.
        update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
