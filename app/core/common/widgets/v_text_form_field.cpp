/*
 * Makes a text field from a bare editor, a painted outline with a floating label, and an error
 * line below. buildEditor() chooses a one-line or a many-line editor once, so exactly one of line_
 * and plain_ is set and the other methods branch on that. An edit goes through onEdited() to the
 * formatters and then to onChanged, while setText() bypasses them. Focus changes arrive through
 * eventFilter() and drive the placeholder, the label, the watch for outside presses and the
 * validation of the enclosing form, which visits its fields and gathers their results.
 */
#include "core/common/widgets/v_text_form_field.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/theme_controller.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kHorizontalPadding = 12;
constexpr qreal kVerticalPadding = 8;
// One row of the field: a line of text, or the suffix button beside it.
constexpr qreal kRowHeight = 32;
constexpr qreal kSuffixPadding = 4;
// A line edit keeps this much room before its text of its own.
constexpr qreal kLineEditInnerMargin = 2;
constexpr qreal kNotchGap = 4;
constexpr qreal kErrorGap = 4;
constexpr qreal kBorder = 1;
constexpr qreal kFocusedBorder = 2;
constexpr qreal kDisabledBorder = 0.12;
constexpr qreal kDisabledContent = 0.38;

QFont inputFont()
{
    return componentText().fieldInput.font();
}

QFont labelFont()
{
    return componentText().fieldLabel.font();
}

// The editors draw no background of their own: the field's outline is their box.
void makeBare(QWidget* editor)
{
    QPalette bare;
    bare.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(bare);
    editor->setAutoFillBackground(false);
}

Qt::InputMethodHints hintsFor(VKeyboardType type)
{
    switch (type) {
    case VKeyboardType::text:
        return Qt::ImhNone;
    case VKeyboardType::number:
        return Qt::ImhDigitsOnly;
    case VKeyboardType::decimal:
        return Qt::ImhFormattedNumbersOnly;
    case VKeyboardType::email:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case VKeyboardType::phone:
        return Qt::ImhDialableCharactersOnly;
    case VKeyboardType::url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase;
    case VKeyboardType::visiblePassword:
        return Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData;
    }
    // A new keyboard type needs a case above, since reaching this line is undefined behaviour.
    Q_UNREACHABLE();
}

// A focus change the user made inside the window: not the window losing its activation or a
// popup (a context menu) opening over the field.
bool userMovedFocus(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

VTextFormField::VTextFormField(VTextFormFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), frame_(new QWidget(this)),
      frameLayout_(new QHBoxLayout(frame_)),
      errorLabel_(new VLabel(QString(), componentText().fieldError, ThemeColor(&ComponentColors::errorText), this))
{
    // Makes Qt repaint the field when the pointer enters or leaves, which the hover border in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(kErrorGap));
    column->addWidget(frame_);
    column->addWidget(errorLabel_);

    frameLayout_->setSpacing(qRound(kSuffixPadding));

    errorLabel_->setWordWrap(true);
    errorLabel_->setContentsMargins(qRound(kHorizontalPadding), 0, qRound(kHorizontalPadding), 0);
    errorLabel_->hide();

    // Comes before the margins, which depend on the kind of editor it makes.
    buildEditor();
    // A field of several lines keeps its first line where a one-line field has its text.
    const qreal lineInset = plain_ ? (kRowHeight - QFontMetricsF(inputFont()).lineSpacing()) / 2 : 0;
    // The line edit adds 2 of its own, so 10 here puts its text at 12, level with the many-line
    // editor. With a line spacing of 20, lineInset is 6, half of what a row of 32 has to spare.
    const qreal textInset = line_ ? kHorizontalPadding - kLineEditInnerMargin : kHorizontalPadding;
    // The top margin also holds half the label's height, because the border runs through the
    // middle of the floating label.
    frameLayout_->setContentsMargins(qRound(options_.prefix ? kSuffixPadding : textInset),
                                     qRound(labelHalfHeight() + kVerticalPadding + lineInset),
                                     qRound(options_.suffix ? kSuffixPadding : kHorizontalPadding),
                                     qRound(kVerticalPadding + lineInset));
    if (options_.prefix) {
        options_.prefix->setParent(frame_);
        frameLayout_->insertWidget(0, options_.prefix, 0, Qt::AlignVCenter);
    }
    if (options_.suffix) {
        options_.suffix->setParent(frame_);
        frameLayout_->addWidget(options_.suffix, 0, Qt::AlignVCenter);
    }
    setFocusProxy(editor());
    setText(options_.initialValue);
    updatePlaceholder();

    if (options_.readOnly) {
        if (line_) {
            line_->setReadOnly(true);
        } else {
            plain_->setReadOnly(true);
        }
        // A read-only field is disabled as a whole, so it takes no focus and is painted in the
        // disabled colours.
        setEnabled(false);
    }
}

VTextFormField::~VTextFormField()
{
    if (watchingPresses_) {
        qApp->removeEventFilter(this);
    }
}

void VTextFormField::buildEditor()
{
    // An e-mail address is one line, so a reader says so, unless the page asks for more.
    const bool email = options_.keyboardType == VKeyboardType::email && !options_.maxLines;
    // Obscured text forces one line, because QPlainTextEdit has no password echo mode. Plain text
    // without maxLines gets the many-line editor, which grows with its content.
    const bool singleLine = options_.obscureText || options_.maxLines == 1 || email;
    QWidget* editor = nullptr;
    if (singleLine) {
        line_ = new QLineEdit(frame_);
        line_->setFrame(false);
        line_->setTextMargins(0, 0, 0, 0);
        line_->setEchoMode(options_.obscureText ? QLineEdit::Password : QLineEdit::Normal);
        // Every change but the field's own setText counts as an edit: typed, pasted, or set through
        // the accessibility interface by a screen reader, a password manager or an automation tool.
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!settingText_) {
                onEdited(text);
            }
        });
        connect(line_, &QLineEdit::returnPressed, this, &VTextFormField::submit);
        // The first character typed or the last one deleted can move the label, so the field
        // itself is repainted too.
        connect(line_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
        editor = line_;
    } else {
        plain_ = new QPlainTextEdit(frame_);
        plain_->setFrameShape(QFrame::NoFrame);
        plain_->setTabChangesFocus(true);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without a limit the editor grows to hold its lines and has nothing to scroll.
        plain_->setVerticalScrollBarPolicy(options_.maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        plain_->document()->setDocumentMargin(0);
        plain_->viewport()->setAutoFillBackground(false);
        plain_->setAutoFillBackground(false);
        plain_->viewport()->installEventFilter(this);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            // onEdited() may call setText(), which comes back into this slot; the flag stops a
            // second round.
            if (!settingText_) {
                onEdited(plain_->toPlainText());
            }
            updateLines();
            update();
        });
        editor = plain_;
    }
    makeBare(editor);
    editor->setFont(inputFont());
    editor->setInputMethodHints(hintsFor(options_.keyboardType) |
                                (options_.obscureText ? Qt::ImhHiddenText | Qt::ImhSensitiveData : Qt::ImhNone));
    // The label is painted and not a widget, so the editor carries its name for screen readers;
    // the hint serves when there is none.
    editor->setAccessibleName(options_.label.isEmpty() ? options_.hint : options_.label);
    editor->installEventFilter(this);
    frameLayout_->addWidget(editor, 1);
    if (line_) {
        line_->setFixedHeight(qRound(kRowHeight));
    }
    updateLines();
}

QWidget* VTextFormField::editor() const
{
    return line_ ? static_cast<QWidget*>(line_) : plain_;
}

QString VTextFormField::text() const
{
    return line_ ? line_->text() : plain_->toPlainText();
}

void VTextFormField::setText(const QString& text)
{
    // Keeps the change signals raised below from counting as edits, so neither the formatters nor
    // onChanged run.
    settingText_ = true;
    if (line_) {
        line_->setText(text);
    } else {
        plain_->setPlainText(text);
    }
    settingText_ = false;
    previous_ = text;
    updateLines();
    update();
}

void VTextFormField::setLabel(const QString& label)
{
    options_.label = label;
    editor()->setAccessibleName(label.isEmpty() ? options_.hint : label);
    updatePlaceholder();
    update();
}

void VTextFormField::setHint(const QString& hint)
{
    options_.hint = hint;
    if (options_.label.isEmpty()) {
        editor()->setAccessibleName(hint);
    }
    updatePlaceholder();
}

bool VTextFormField::isObscured() const
{
    return line_ && line_->echoMode() == QLineEdit::Password;
}

void VTextFormField::setObscured(bool obscured)
{
    if (line_) {
        line_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
        // The hints are replaced as a whole, so those of the keyboard type are put in again.
        line_->setInputMethodHints(hintsFor(options_.keyboardType) |
                                   (obscured ? Qt::ImhHiddenText | Qt::ImhSensitiveData : Qt::ImhNone));
    }
}

int VTextFormField::visibleLines() const
{
    if (line_) {
        return 1;
    }
    // The height holds whole lines plus 2, which rounding drops: 62 at a spacing of 20 gives 3.1,
    // so 3.
    return qRound(plain_->height() / QFontMetricsF(plain_->font()).lineSpacing());
}

void VTextFormField::onEdited(const QString& next)
{
    QString kept = next;
    for (const InputFormatter& format : options_.inputFormatters) {
        // Each formatter gets the text before the edit and the result of the formatter before it,
        // so their order matters.
        kept = format(previous_, kept);
    }
    if (kept != next) {
        // The cursor stays where the user typed, less what the formatters took out.
        const int cursor = line_ ? line_->cursorPosition() : plain_->textCursor().position();
        setText(kept);
        // If a letter typed after "12" is taken out, the cursor was at 3 and one character went,
        // so it lands at 2. The bounds matter when a formatter cuts more than stood before the
        // cursor. The position was read before setText(), which moves the cursor.
        const int at = int(qBound(qsizetype(0), cursor - (next.size() - kept.size()), kept.size()));
        if (line_) {
            line_->setCursorPosition(at);
        } else {
            QTextCursor moved = plain_->textCursor();
            moved.setPosition(at);
            plain_->setTextCursor(moved);
        }
    }
    previous_ = kept;
    if (options_.onChanged) {
        options_.onChanged(kept);
    }
}

void VTextFormField::submit()
{
    if (options_.onFieldSubmitted) {
        options_.onFieldSubmitted(text());
    }
}

void VTextFormField::updateLines()
{
    if (!plain_) {
        return;
    }
    const qreal lineSpacing = QFontMetricsF(plain_->font()).lineSpacing();
    // For a plain text document the layout gives its height in lines, not pixels, and wrapped
    // lines count.
    const int laidOut = qMax(1, qRound(plain_->document()->documentLayout()->documentSize().height()));
    int lines = qMax(laidOut, options_.minLines.value_or(1));
    if (options_.maxLines) {
        // Applied after the minimum, so the maximum wins if the two conflict. With 2 and 4, one
        // line gives 2 and seven give 4.
        lines = qMin(lines, *options_.maxLines);
    }
    // This can raise a resize, which calls back here; the second call sets the same height and the
    // chain ends.
    plain_->setFixedHeight(qCeil(lines * lineSpacing) + 2);
}

void VTextFormField::updatePlaceholder()
{
    // The hint shows only while the label floats (or when there is no label): a resting label
    // stands where the hint would be.
    const bool showHint = options_.label.isEmpty() || editor()->hasFocus();
    const QString placeholder = showHint ? options_.hint : QString();
    if (line_) {
        line_->setPlaceholderText(placeholder);
    } else {
        plain_->setPlaceholderText(placeholder);
    }
}

bool VTextFormField::validate()
{
    // Without a validator the field is valid, and an error set earlier through showError() is
    // cleared.
    showError(options_.validator ? options_.validator(l10n(this), text()) : std::nullopt);
    return !error_.has_value();
}

void VTextFormField::showError(std::optional<QString> error)
{
    // Presence is what counts: an empty message still marks the field as wrong.
    error_ = std::move(error);
    errorLabel_->setText(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
    editor()->setAccessibleDescription(error_.value_or(QString()));
    update();
}

void VTextFormField::onFocusChanged(bool movedByUser)
{
    update();
    updatePlaceholder();
    const bool focused = editor()->hasFocus();
    if (focused != watchingPresses_) {
        watchingPresses_ = focused;
        if (focused) {
            qApp->installEventFilter(this);
        } else {
            qApp->removeEventFilter(this);
        }
    }
    if (!movedByUser) {
        return;
    }
    if (VForm* form = VForm::of(this)) {
        // Runs on entering as well as on leaving the field, and over the whole form, so errors can
        // appear in other fields.
        form->validate();
    }
}

// Serves the editor, the viewport of the many-line editor and, while the editor has the focus, the
// whole application. The application's filter runs before the editor's own, so one event can come
// here twice and the steps must bear a repeat.
bool VTextFormField::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* const input = editor();
    if (watched == input) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            onFocusChanged(userMovedFocus(event));
        } else if (event->type() == QEvent::KeyPress && plain_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter submits and is swallowed, so no line break is typed; with Shift it passes on
            // to the editor. A line edit submits through returnPressed instead.
            if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
                submit();
                return true;
            }
        } else if (event->type() == QEvent::Resize && plain_) {
            updateLines();
        }
        return false;
    }
    if (plain_ && watched == plain_->viewport() && event->type() == QEvent::Resize) {
        updateLines();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && input->hasFocus() && watched->isWidgetType()) {
        // The press is seen on its way through its target's ancestors: what counts is where it
        // lands. A press in another window (a popup menu over the field, a dialog) is not outside.
        const auto* target = static_cast<QWidget*>(watched);
        const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // The field's area includes the prefix, the suffix and the error line, so a press on a
        // button inside it keeps the focus. The press itself goes on to its target.
        if (target->window() == window() && !rect().contains(at)) {
            input->clearFocus();
        }
    }
    return false;
}

void VTextFormField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && error_) {
        // Asks the validator again to get the message in the new language.
        validate();
    }
}

qreal VTextFormField::labelHalfHeight() const
{
    return QFontMetricsF(labelFont()).height() / 2;
}

QRectF VTextFormField::frameRect() const
{
    const QRectF frame = QRectF(frame_->geometry());
    return frame.adjusted(0, labelHalfHeight(), 0, 0);
}

bool VTextFormField::floating() const
{
    return editor()->hasFocus() || !text().isEmpty();
}

void VTextFormField::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const ColorScheme& c = theme.colors;
    const bool focused = editor()->hasFocus();

    QColor border = c.outline;
    QColor labelColor = c.onSurfaceVariant;
    qreal borderWidth = kBorder;
    // The order is the precedence: disabled hides an error, an error hides the focus colour, and
    // hover shows only on a field with none of these.
    if (!isEnabled()) {
        border = withOpacity(c.onSurface, kDisabledBorder);
        labelColor = withOpacity(c.onSurface, kDisabledContent);
    } else if (error_) {
        border = c.error;
        labelColor = c.error;
        borderWidth = focused ? kFocusedBorder : kBorder;
    } else if (focused) {
        border = c.primary;
        labelColor = c.primary;
        borderWidth = kFocusedBorder;
    } else if (underMouse()) {
        border = c.onSurface;
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    // Inset by half the pen, so a border of 2 stays within the frame.
    const QRectF outline = frameRect().adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);

    QPainterPath shape;
    shape.addRoundedRect(outline, kRadius, kRadius);
    if (!options_.label.isEmpty() && floating()) {
        // The border opens under the floating label.
        const QRectF notch(kHorizontalPadding - kNotchGap, 0,
                           metrics.horizontalAdvance(options_.label) + 2 * kNotchGap, labelHalfHeight() * 2);
        // A label 50 wide gives a gap from 8 to 66, 4 beyond the text on each side. Cutting it by
        // clip leaves whatever lies behind the field visible there.
        QPainterPath whole;
        whole.addRect(QRectF(rect()));
        QPainterPath gap;
        gap.addRect(notch);
        painter.setClipPath(whole.subtracted(gap));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, borderWidth));
    painter.drawPath(shape);
    // The label is drawn inside the gap, where the clip would hide it.
    painter.setClipping(false);

    if (options_.label.isEmpty()) {
        return;
    }
    painter.setFont(font);
    painter.setPen(labelColor);
    if (floating()) {
        painter.drawText(QRectF(kHorizontalPadding, 0, width(), labelHalfHeight() * 2), Qt::AlignLeft | Qt::AlignVCenter,
                         options_.label);
    } else {
        // At rest the label stands on the first row of the editor.
        const QRect editorBox = editor()->geometry().translated(frame_->pos());
        // The many-line editor sits below the top of its row by the inset the constructor added, 6
        // at a spacing of 20. Taking that off again centres the label in a full row, as in a
        // one-line field.
        const qreal rowTop = line_ ? editorBox.top() : editorBox.top() - (kRowHeight - QFontMetricsF(inputFont()).lineSpacing()) / 2;
        const qreal textLeft = editorBox.left() + (line_ ? kLineEditInnerMargin : 0);
        const QRectF line(textLeft, rowTop, editorBox.right() - textLeft, kRowHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(options_.label, Qt::ElideRight, line.width()));
    }
}

bool VForm::validate()
{
    bool valid = true;
    for (VTextFormField* field : findChildren<VTextFormField*>()) {
        // findChildren() looks at all depths, so fields of a form nested in this one are found too
        // and left to that form.
        if (of(field) == this) {
            // The field comes first in the expression: in the other order, one failure would skip
            // the fields after it and they would show no error.
            valid = field->validate() && valid;
        }
    }
    return valid;
}

VForm* VForm::of(const QWidget* widget)
{
    // Starts at the parent, so a form asked about itself gets the one around it. The nearest form
    // wins, and a widget outside any form gets null.
    for (QWidget* current = widget->parentWidget(); current != nullptr; current = current->parentWidget()) {
        if (auto* form = qobject_cast<VForm*>(current)) {
            return form;
        }
    }
    return nullptr;
}

} // namespace velmora
