/*
 * Shows one project task as a card with its name, description, priority and deadline chips, and a
 * row for each subtask. show() is the way in: it copies the task, rebuilds the rows only when the
 * set of subtasks has changed, and then brings every row up to date. A ticked box is reported
 * through the callback and does not change the stored task; the card follows whatever the next
 * show() brings. Texts are written apart from the rest, so a language change can redo them from
 * the stored task.
 */
#include "features/project/presentation/widgets/project_tasks/p_task_card.h"

#include "features/project/domain/task_board.h"
#include "features/project/l10n/project_texts.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_check_box.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kChipText = 12;
constexpr qreal kDotSize = 8;
constexpr qreal kMutedOpacity = 0.6;

// The priority chip's dot.
class Dot final : public QWidget {
public:
    explicit Dot(QWidget* parent) : QWidget(parent), color_(&ColorScheme::primary)
    {
        setFixedSize(int(kDotSize), int(kDotSize));
    }
    void setColor(ThemeColor color)
    {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is resolved at paint time, so a repaint after a theme change picks up the new
        // palette.
        painter.setBrush(color_.resolve(appTheme(this)));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    ThemeColor color_;
};

// A pill in the surface colour around a row of small views.
VSurface* chip(std::initializer_list<QWidget*> parts, QWidget* parent)
{
    auto* pill = new VSurface({.fill = ThemeColor(&ColorScheme::surface), .radius = tokens::radiusPill}, parent);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceXs), int(tokens::spaceSm), int(tokens::spaceXs));
    row->setSpacing(int(tokens::spaceXs));
    for (QWidget* part : parts) {
        // The pill takes ownership of the parts, which may have been created without a parent.
        part->setParent(pill);
        row->addWidget(part, 0, Qt::AlignVCenter);
    }
    return pill;
}

TextStyle chipStyle()
{
    return textTheme().bodySmall.withSize(kChipText).withWeight(700);
}

} // namespace

PTaskCard::PTaskCard(bool readOnly, SubTaskChanged onSubTaskChanged, QWidget* parent)
    : QWidget(parent), readOnly_(readOnly), onSubTaskChanged_(std::move(onSubTaskChanged)),
      name_(new VLabel(QString(), textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface))),
      description_(new VHtmlWidget(QString(), {}, this)), priorityDot_(new Dot(nullptr)),
      priority_(new VLabel(QString(), chipStyle(), ThemeColor(&ColorScheme::onSurface))),
      deadlineLabel_(new VLabel(QString(), textTheme().bodySmall.withSize(kChipText),
                                ThemeColor(&ColorScheme::onSurface).withOpacity(kMutedOpacity))),
      deadline_(new VLabel(QString(), chipStyle(), ThemeColor(&ColorScheme::onSurface))),
      subTasksHeading_(new VLabel(QString(), textTheme().bodyMedium.withWeight(700), ThemeColor(&ColorScheme::onSurface))),
      rowsLayout_(new QVBoxLayout), rowsBox_(new VSurface({.fill = ThemeColor(&ColorScheme::surface), .radius = tokens::radiusSmall}))
{
    name_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    // The left margin is wider by the stripe's width, so the text keeps its full padding beside
    // the stripe.
    column->setContentsMargins(kPadding + int(kStripeWidth), kPadding, kPadding, kPadding);
    column->setSpacing(int(tokens::spaceSm));
    column->addWidget(name_);
    column->addWidget(description_);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(int(tokens::spaceSm));
    chips->addWidget(chip({priorityDot_, priority_}, this));
    chips->addWidget(chip({deadlineLabel_, deadline_}, this));
    chips->addStretch(1);
    column->addLayout(chips);

    rowsBox_->setParent(this);
    auto* box = new QVBoxLayout(rowsBox_);
    box->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm));
    box->setSpacing(int(tokens::spaceXs));
    box->addWidget(subTasksHeading_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    box->addLayout(rowsLayout_);
    column->addWidget(rowsBox_);

    keepTranslated(this, [this](const AppLocalizations& texts) { showTexts(texts); });
}

// An empty state gives no colour, and so no stripe. A state that matches none of the cases,
// including one unknown here, gets the warning colour.
std::optional<ThemeColor> PTaskCard::stateColor(const QString& state)
{
    if (state.isEmpty()) {
        return std::nullopt;
    }
    if (state == u"02_changes_requested" || state == u"03_approved") {
        return ThemeColor(&CustomColors::info);
    }
    if (state == task_board::kDone) {
        return ThemeColor(&CustomColors::success);
    }
    if (state == u"1_canceled") {
        return ThemeColor(&ColorScheme::error);
    }
    return ThemeColor(&CustomColors::warning);
}

// May be called again and again with newer versions of the task. Rows are reused where possible,
// so a checkbox keeps its keyboard focus while only its values change.
void PTaskCard::show(const ProjectTask& task, const std::set<qint64>& pendingSubTaskIds)
{
    // Equal counts plus every id already known means the same subtasks. With rows for 4 and 7, a
    // task holding 4 and 8 fails the test and one holding 4 and 7 passes.
    const bool sameRows = task.subTasks.size() == rows_.size()
        && std::all_of(task.subTasks.begin(), task.subTasks.end(), [this](const ProjectTask& sub) { return rows_.contains(sub.id); });
    task_ = task;
    pending_.clear();
    // Only ids of this task's own subtasks are kept: pending ids 4 and 9 on a task with subtasks 4
    // and 7 leave just 4.
    for (const ProjectTask& sub : task_.subTasks) {
        if (pendingSubTaskIds.contains(sub.id)) {
            pending_.insert(sub.id);
        }
    }
    name_->setText(task_.name);
    if (description_->description() != task_.description) {
        description_->setDescription(task_.description);
    }
    // The cast holds because the constructor puts a Dot, and nothing else, into priorityDot_.
    static_cast<Dot*>(priorityDot_)->setColor(task_board::isHighPriority(task_) ? ThemeColor(&ColorScheme::error)
                                                                                : ThemeColor(&ColorScheme::primary));
    if (!sameRows) {
        rebuildRows();
    }
    for (const ProjectTask& sub : task_.subTasks) {
        // Every id has a row by now, either from the check above or from the rebuild; at() would
        // throw otherwise.
        SubTaskRow& row = rows_.at(sub.id);
        // setChecked emits toggled, which would report this update as if the user had ticked the
        // box. The blocker lasts until the end of this pass of the loop.
        const QSignalBlocker quiet(row.box);
        // The task's own value wins, so a tick that the task does not carry is undone here.
        row.box->setChecked(sub.isClosed);
        // A box with a change still pending is locked, so a second change cannot be started on top
        // of it.
        row.box->setEnabled(!readOnly_ && !pending_.contains(sub.id));
        row.box->setAccessibleName(sub.name);
        row.name->setText(sub.name);
        QFont font = row.name->font();
        font.setStrikeOut(sub.isClosed);
        row.name->setFont(font);
        row.spinner->setVisible(pending_.contains(sub.id));
    }
    showTexts(l10n(this));
    // The stripe is painted from the stored state and belongs to no child widget, so the card has
    // to repaint itself.
    update();
}

// Builds rows from task_, so show() stores the new task before calling this. The new rows still
// need the loop in show() to set their ticks, enabled state and spinners.
void PTaskCard::rebuildRows()
{
    for (auto& [id, row] : rows_) {
        // Layouts do not own the widgets in them, so deleting the row layouts below would leave
        // these behind in rowsBox_.
        delete row.box;
        delete row.name;
        delete row.spinner;
    }
    rows_.clear();
    // takeAt hands the item over to the caller, who has to delete it; it returns null once the
    // layout is empty.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item;
    }
    for (const ProjectTask& sub : task_.subTasks) {
        auto* line = new QHBoxLayout;
        line->setSpacing(int(tokens::spaceXs));
        auto* box = new VCheckBox(rowsBox_);
        auto* name = new VLabel(sub.name, textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface), rowsBox_);
        name->setWordWrap(true);
        auto* spinner = new VLoader(2, kSpinnerSize, rowsBox_);
        spinner->hide();
        line->addWidget(box, 0, Qt::AlignVCenter);
        line->addWidget(name, 1, Qt::AlignVCenter);
        line->addWidget(spinner, 0, Qt::AlignVCenter);
        rowsLayout_->addLayout(line);
        // The id is copied for the handler because sub refers into task_, which the next show()
        // replaces.
        const qint64 id = sub.id;
        connect(box, &QCheckBox::toggled, this, [this, id](bool closed) {
            if (onSubTaskChanged_) {
                onSubTaskChanged_(id, closed);
            }
        });
        rows_[id] = {box, name, spinner};
    }
}

// Reads the priority and deadline from task_, so it has to run after a new task is stored as well
// as after a language change. A task without a deadline shows a dash.
void PTaskCard::showTexts(const AppLocalizations& texts)
{
    const ProjectTexts& project = texts.project();
    subTasksHeading_->setText(project.projectTasksSubTasks());
    priority_->setText(task_board::isHighPriority(task_) ? project.projectTasksHigh() : project.projectTasksLow());
    deadlineLabel_->setText(project.projectTasksDeadline());
    const auto day = task_board::deadlineOf(task_);
    deadline_->setText(day ? project.projectTasksCardDate(*day) : QStringLiteral("-"));
}

QCheckBox* PTaskCard::subTaskBox(qint64 subTaskId) const
{
    const auto row = rows_.find(subTaskId);
    return row == rows_.end() ? nullptr : row->second.box.data();
}

VLabel* PTaskCard::subTaskName(qint64 subTaskId) const
{
    const auto row = rows_.find(subTaskId);
    return row == rows_.end() ? nullptr : row->second.name.data();
}

VLoader* PTaskCard::subTaskSpinner(qint64 subTaskId) const
{
    const auto row = rows_.find(subTaskId);
    // isHidden looks at the spinner's own flag, so a pending row is found even while the card
    // itself is not on screen. An unknown id and an idle row both give null.
    return row == rows_.end() || row->second.spinner->isHidden() ? nullptr : row->second.spinner.data();
}

void PTaskCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves one pixel at each side and two at the bottom for the shadow, which is shifted down by
    // one and would otherwise be cut off at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1, 0, -1, -2);
    paintSurface(painter, card,
                 {.fill = ThemeColor(&ColorScheme::surfaceContainer),
                  .radius = tokens::radiusMedium,
                  .shadow = SurfaceShadow{.color = ThemeColor(&ColorScheme::shadow).withOpacity(0.2), .blur = 2, .offset = {0, 1}}},
                 theme);
    if (const auto color = stateColor(task_.state)) {
        QPainterPath stripe;
        const QRectF band(card.left(), card.top() + kStripeInset, kStripeWidth, card.height() - 2 * kStripeInset);
        // The rounded shape is twice as wide as the band, and the clip keeps only its left half.
        // With a stripe of 4, a shape 8 wide with corners of 4 is cut at 4, which leaves round
        // corners on the outside and a straight inner edge.
        stripe.addRoundedRect(band.adjusted(0, 0, kStripeWidth, 0), kStripeWidth, kStripeWidth);
        painter.setClipRect(band);
        painter.fillPath(stripe, color->resolve(theme));
    }
}

} // namespace velmora
