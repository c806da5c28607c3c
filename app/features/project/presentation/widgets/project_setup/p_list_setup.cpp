/*
 * Edits a list of short texts, one field per row, and reports the whole list after each change.
 * items_ and rows_ run in parallel: items_[i] is the text of rows_[i], so whatever adds or removes
 * a row must change both. After the row count changes, showRows() sets which buttons can be used,
 * retranslate() numbers the labels and report() hands the list out. Suggestions from the AI reply
 * view enter through take(), which ends in the same report.
 */
#include "features/project/presentation/widgets/project_setup/p_list_setup.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_ask_ai.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/theme/tokens.h"
#include "core/utils/validators.h"
#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_setup/setup_step_frame.h"
#include "features/project/presentation/widgets/project_setup/suggestion_answer.h"
#include "features/project/presentation/widgets/project_setup/suggestion_list.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

constexpr qreal kRemoveIconSize = 24;

} // namespace

PListSetup::PListSetup(PListSetupTexts texts, QString instruction, const QStringList& initial,
                       ProjectFieldChanged onFieldChanged, AppAskAiCubit& askAi, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), onFieldChanged_(std::move(onFieldChanged)),
      frame_(new SetupStepFrame(this)), form_(new VForm)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);

    auto* rows = new QVBoxLayout(form_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(qRound(tokens::spaceMd));
    add_ = new VTextButton(QString(), [this] { addRow(); }, {.icon = QStringLiteral("add")});
    add_->setObjectName(QStringLiteral("addRow"));
    // The sheet's reply view reaches the step only while the step is there.
    QPointer<PListSetup> step(this);
    askAi_ = new VAskAI({.instruction = std::move(instruction),
                         .description = {},
                         .builder = [step](const Json& reply, QWidget* parent) -> QWidget* {
                             // isTaken looks at the current items on each call, so a suggestion
                             // counts as free again once its row is removed or edited. The match
                             // is on the whole text: "Plan A" does not match "Plan".
                             return new SuggestionList(
                                 parseAnswer(reply),
                                 {.isTaken = [step](const QString& text) { return step && step->items().contains(text); },
                                  .take = [step](const QString& text) {
                                      if (step) {
                                          step->take(text);
                                      }
                                  }},
                                 parent);
                         }},
                        askAi);

    QWidget* content = frame_->widget();
    QVBoxLayout* column = frame_->column();
    for (QWidget* view : {static_cast<QWidget*>(form_), static_cast<QWidget*>(add_), static_cast<QWidget*>(askAi_)}) {
        view->setParent(content);
    }
    column->addWidget(form_);
    column->addSpacing(qRound(tokens::spaceSm));
    column->addWidget(add_, 0, Qt::AlignLeft);
    column->addSpacing(qRound(tokens::spaceXxxl));
    column->addWidget(askAi_);
    column->addStretch(1);

    for (const QString& text : initial) {
        appendRow(text);
    }
    // The given rows are shown without a report, since the caller already has these texts.
    showRows();
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
    // An empty start gets one blank row through addRow(), which does report: the callback then
    // receives a list with one empty string while the constructor is still running.
    if (initial.isEmpty()) {
        addRow();
    }
}

void PListSetup::setInstruction(QString instruction)
{
    askAi_->setInstruction(std::move(instruction));
}

void PListSetup::appendRow(const QString& text)
{
    // Adds to the end of both lists but leaves showRows(), retranslate() and report() to the
    // caller, so that the constructor can add several rows and refresh once.
    items_.append(text);
    auto* box = new QWidget(form_);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(qRound(tokens::spaceXs));
    // The row is found by its box at the time of the edit, because a number captured here would
    // not follow changes in rows_. A change before the push_back below finds no row and is
    // ignored; items_ already has the text.
    auto* field = new VTextFormField({.initialValue = text,
                                      .onChanged = [this, box](const QString& next) { edited(indexOf(box), next); },
                                      .validator =
                                          [](const AppLocalizations& texts, const std::optional<QString>& value) {
                                              return helpers::minLengthValidator(texts, value, kMinItemLength);
                                          }},
                                     box);
    auto* remove = new VIconButton(QStringLiteral("remove_circle"), kRemoveIconSize, ThemeColor(&ColorScheme::primary),
                                   QString(), box);
    remove->setObjectName(QStringLiteral("removeRow"));
    // Every row keeps the button's room, so the fields' edges line up whichever row has it.
    QSizePolicy keep = remove->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    remove->setSizePolicy(keep);
    connect(remove, &QAbstractButton::clicked, this, [this, box] { removeRow(indexOf(box)); });
    line->addWidget(field, 1);
    // The button sits beside the field's box, not beside its error under it.
    line->addWidget(remove, 0, Qt::AlignTop);
    static_cast<QVBoxLayout*>(form_->layout())->addWidget(box);
    // At once, not at the layout's next turn: the row is there as soon as it was added.
    box->show();
    rows_.push_back({box, field, remove});
}

int PListSetup::indexOf(const QWidget* box) const
{
    // With boxes A, B and C, C gives 2. A box no longer in rows_ gives -1, which edited() and
    // removeRow() both turn away.
    const auto found = std::find_if(rows_.cbegin(), rows_.cend(), [box](const Row& row) { return row.box == box; });
    return found == rows_.cend() ? -1 : int(found - rows_.cbegin());
}

void PListSetup::addRow()
{
    // Checked here too, not just through the button's enabled state, so a direct call cannot pass
    // the limit.
    if (rowCount() >= kMostRows) {
        return;
    }
    appendRow(QString());
    showRows();
    retranslate();
    report();
}

void PListSetup::removeRow(int index)
{
    // The last remaining row is never removed, so there is always a field to type in. The range
    // check also catches the -1 from indexOf().
    if (rowCount() <= 1 || index < 0 || index >= rowCount()) {
        return;
    }
    // Only the last row offers its removal, so the rows before keep their places and labels.
    const Row row = rows_[std::size_t(index)];
    // row is a copy because erase() would leave a reference pointing at another row or past the
    // end, and its box is still needed below. Both lists lose the same index to stay parallel.
    rows_.erase(rows_.begin() + index);
    items_.removeAt(index);
    // The keyboard stays in the list: on the row that is now the last.
    if (row.box->isAncestorOf(QApplication::focusWidget())) {
        // Done before the box is hidden, as hiding a focused widget makes Qt move the focus by
        // itself. back() exists because at least two rows were there before the erase.
        rows_.back().field->setFocus(Qt::OtherFocusReason);
    }
    // Out of the form at once; deleted later, since its remove button may be the one still sending
    // the click.
    row.box->hide();
    row.box->setParent(nullptr);
    row.box->deleteLater();
    showRows();
    retranslate();
    report();
}

void PListSetup::take(const QString& suggestion)
{
    // A blank first row is filled before a new one is added: from [""], taking "A" gives ["A"],
    // and then taking "B" gives ["A", "B"]. Blank rows further down are not looked for, and a
    // space counts as text.
    if (!rows_.empty() && items_.first().isEmpty()) {
        // Written directly, so the list is right whether or not setText() reports a change.
        items_[0] = suggestion;
        rows_.front().field->setText(suggestion);
    } else {
        appendRow(suggestion);
        showRows();
        retranslate();
    }
    report();
}

void PListSetup::edited(int row, const QString& text)
{
    // Ignores the -1 of a row that has left the list, or is not in it yet.
    if (row >= 0 && row < items_.size()) {
        items_[row] = text;
        report();
    }
}

void PListSetup::showRows()
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // With one row no button shows; with three, just the one at index 2. Removing from the end
        // keeps the numbers of the other rows unchanged.
        rows_[i].remove->setVisible(rows_.size() >= 2 && i + 1 == rows_.size());
    }
    add_->setEnabled(rowCount() < kMostRows);
    // Asking for suggestions is offered while there is room for another row, the same limit that
    // disables the add button.
    askAi_->setVisible(items_.size() < kMostRows);
}

void PListSetup::retranslate()
{
    const ProjectTexts& texts = l10n(this).project();
    frame_->setHeading(texts_.heading(texts), texts_.hint(texts));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Labels count from 1 while rows_ counts from 0. A new row has no label until this runs,
        // which is why adding one is followed by retranslate().
        const int number = int(i) + 1;
        rows_[i].field->setLabel(texts_.rowLabel(texts, number));
        rows_[i].remove->setAccessibleName(texts_.removeRow(texts, number));
        rows_[i].remove->setToolTip(rows_[i].remove->accessibleName());
    }
    add_->setText(texts_.addRow(texts));
    add_->setAccessibleName(add_->text());
    // The button is left-aligned at its own width, so the layout has to ask for its size again
    // after the text changes.
    add_->updateGeometry();
    askAi_->setDescription(texts_.askAi(texts));
}

void PListSetup::report()
{
    // Sends the full list, blank rows included, under the key that tells the receiver which list
    // it is. An empty callback is allowed.
    if (onFieldChanged_) {
        onFieldChanged_(texts_.key, items_);
    }
}

} // namespace velmora
