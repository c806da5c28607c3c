/*
 * Shows a code as a row of one-digit editors and keeps it in step with an optional controller. A
 * user's edit moves the focus, reports a complete code and then writes the joined digits to the
 * controller; a text set on the controller from outside refills the boxes. A flag keeps the first
 * path from starting the second, and the boxes' signal for user edits keeps the second from
 * starting the first. The boxes draw their own outline and leave text and cursor to the line
 * editor.
 */
#include "features/auth/presentation/widgets/verification_code_input.h"

#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace velmora {

namespace {

constexpr qreal kBorder = 1;
constexpr qreal kFocusedBorder = 2;
constexpr int kMinBoxWidth = 36;

} // namespace

void VerificationCodeController::setText(const QString& text)
{
    // An unchanged text sends no signal, so writing the same code twice does not refill the boxes.
    if (text == text_) {
        return;
    }
    text_ = text;
    emit textChanged(text_);
}

VerificationCodeBox::VerificationCodeBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // Qt cuts an insertion to the length limit before the validator sees it: a paste keeps its first
    // character, and only when that is a digit.
    setMaxLength(1);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyTheme();
}

QSize VerificationCodeBox::sizeHint() const
{
    return {VerificationCodeInput::kBoxWidth, VerificationCodeInput::kBoxHeight};
}

QSize VerificationCodeBox::minimumSizeHint() const
{
    return {kMinBoxWidth, VerificationCodeInput::kBoxHeight};
}

void VerificationCodeBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A digit typed into a filled box replaces it: selected now, and again after a click has placed
    // the cursor.
    selectAll();
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void VerificationCodeBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Takes font and colours again when the palette changes. applyTheme() sets a palette itself
    // and so comes back through here.
    if (event->type() == QEvent::PaletteChange) {
        applyTheme();
    }
}

void VerificationCodeBox::applyTheme()
{
    setFont(appTheme(this).text.titleLarge.withWeight(QFont::Bold).font());
    // The outline is the box: the editor draws no background of its own.
    QPalette bare = palette();
    bare.setColor(QPalette::Base, Qt::transparent);
    // Ends that circle: once the base colour is transparent the palettes are equal and nothing is
    // set again.
    if (bare != palette()) {
        setPalette(bare);
    }
}

void VerificationCodeBox::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the line editor opens its own on the same widget, as
        // only one may be active at a time. The editor comes second so that its text lies over the
        // fill.
        const ColorScheme& c = appTheme(this).colors;
        const bool focused = hasFocus();
        const qreal width = focused ? kFocusedBorder : kBorder;
        QColor border = focused ? c.primary : (text().isEmpty() ? c.outline : c.onSurfaceVariant);
        if (!isEnabled()) {
            border = withOpacity(c.onSurface, 0.12);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(text().isEmpty() ? Qt::transparent : withOpacity(c.primaryContainer, 0.5));
        painter.setPen(QPen(border, width));
        // A pen is centred on its path, so the box is drawn in by half the pen's width: 1 pixel
        // for the focused border of 2. Otherwise the outer half would be cut off at the widget's
        // edge.
        const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.drawRoundedRect(box, tokens::radiusSmall, tokens::radiusSmall);
    }
    QLineEdit::paintEvent(event);
}

VerificationCodeInput::VerificationCodeInput(VerificationCodeInputOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(tokens::spaceSm));
    for (int index = 0; index < options_.length; ++index) {
        if (index > 0) {
            // The stretches between the boxes take up the spare width, so the boxes themselves are
            // not pulled wider.
            row->addStretch(1);
        }
        auto* box = new VerificationCodeBox(this);
        box->setObjectName(QStringLiteral("codeBox%1").arg(index));
        // textEdited comes only from the user's edits, not from setText(), so refilling the boxes
        // from the controller does not run onBoxEdited().
        connect(box, &QLineEdit::textEdited, this, [this, index] { onBoxEdited(index); });
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (options_.onSubmitted) {
                options_.onSubmitted();
            }
        });
        row->addWidget(box);
        boxes_.push_back(box);
    }
    if (!boxes_.empty()) {
        // Focus given to the whole input lands in the first box.
        setFocusProxy(boxes_.front());
    }
    if (options_.controller) {
        connect(options_.controller, &VerificationCodeController::textChanged, this,
                &VerificationCodeInput::onControllerChanged);
        // The controller may hold a text from before the input existed, for which no signal will
        // come.
        onControllerChanged(options_.controller->text());
    }
}

QString VerificationCodeInput::joined() const
{
    QString code;
    for (const VerificationCodeBox* box : boxes_) {
        code += box->text();
    }
    return code;
}

void VerificationCodeInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    describeBoxes();
}

void VerificationCodeInput::onBoxEdited(int index)
{
    // An emptied box keeps the focus, and so does the last one, which has no next box.
    if (!boxes_[std::size_t(index)]->text().isEmpty() && index + 1 < length()) {
        boxes_[std::size_t(index) + 1]->setFocus(Qt::OtherFocusReason);
    }
    const QString code = joined();
    // Each box holds at most one character and empty ones add nothing, so the sizes match only
    // when all are filled: five digits in six boxes give 5. This runs before the controller is
    // written, which still holds its earlier text during the callback.
    if (code.size() == length() && options_.onCompleted) {
        options_.onCompleted(code);
    }
    if (options_.controller) {
        // The signal is delivered inside setText(), so the flag only has to be set around that one
        // call.
        writingController_ = true;
        options_.controller->setText(code);
        writingController_ = false;
    }
}

void VerificationCodeInput::onControllerChanged(const QString& text)
{
    // A text that is too long is ignored as a whole, not cut, and the boxes keep what they had.
    if (writingController_ || text.size() > length()) {
        return;
    }
    for (int index = 0; index < length(); ++index) {
        VerificationCodeBox* box = boxes_[std::size_t(index)];
        // A shorter text empties the remaining boxes: "12" in six boxes fills two and clears four.
        box->setText(index < text.size() ? QString(text.at(index)) : QString());
        box->deselect();
    }
}

void VerificationCodeInput::describeBoxes()
{
    for (int index = 0; index < length(); ++index) {
        // Spoken positions start at 1, while the index starts at 0.
        boxes_[std::size_t(index)]->setAccessibleName(l10n(this).auth().verifyEmailDigit(index + 1, length()));
    }
}

} // namespace velmora
