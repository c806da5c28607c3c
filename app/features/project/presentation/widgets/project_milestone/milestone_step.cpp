/*
 * Shows one step of a milestone list: a tappable header with a round marker, title and status,
 * content that opens below it, and a line down toward the next step. The constructor works out the
 * texts once from the milestone and the time passed in, and creates some parts only for an open
 * milestone. Presses go out through actions_ and change nothing here; the content opens or closes
 * when setExpanded is called. Marker and line are painted by hand, so both need a repaint when
 * that state changes.
 */
#include "features/project/presentation/widgets/project_milestone/milestone_step.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/widgets/project_milestone/milestone_rules.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_button.h"
#include "core/responsive/responsive_constraint.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The same offset as in the header, marker plus row spacing, so the details line up under the
// title.
constexpr int kContentIndent = MilestoneStep::kMarkerSize + int(tokens::spaceMd);
constexpr qreal kDateIcon = 14;

} // namespace

// The marker: a disc holding a tick, an alert or the step's number.
class MilestoneStep::Marker final : public QWidget {
public:
    Marker(MilestoneStatus status, int number, QWidget* parent) : QWidget(parent), status_(status), number_(number)
    {
        setFixedSize(MilestoneStep::kMarkerSize, MilestoneStep::kMarkerSize);
    }
    void setActive(bool active)
    {
        active_ = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        const ColorScheme& c = theme.colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Overdue wins over everything, then completed or active takes the primary colour. So
        // being active changes only a due marker, from outline to primary.
        const QColor fill = status_ == MilestoneStatus::overdue ? c.error
                            : status_ == MilestoneStatus::completed || active_ ? c.primary
                                                                               : c.outline;
        const QColor ink = status_ == MilestoneStatus::overdue ? c.onError : c.onPrimary;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        const QRectF glyph = QRectF(rect()).adjusted(5, 5, -5, -5);
        if (status_ == MilestoneStatus::due) {
            // The pen was switched off for the disc; text is drawn with the pen, so without this
            // the number would not appear.
            painter.setPen(ink);
            painter.setFont(textTheme().labelMedium.withWeight(700).font());
            painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
        } else {
            icon(status_ == MilestoneStatus::completed ? QStringLiteral("check") : QStringLiteral("priority_high"),
                 glyph.height(), ink)
                .paint(&painter, glyph.toRect());
        }
    }

private:
    MilestoneStatus status_;
    int number_;
    bool active_ = false;
};

MilestoneStep::MilestoneStep(const ProjectMilestone& milestone, int index, bool last, qint64 nowMillis,
                             Actions actions, QWidget* parent)
    : QWidget(parent), milestone_(milestone), index_(index), last_(last), actions_(std::move(actions))
{
    const ProjectTexts& texts = l10n(this).project();
    const QLocale locale(l10n(this).localeName());
    const TextTheme& type = textTheme();
    const MilestoneStatus status = milestoneStatus(milestone_);
    const bool open = !milestone_.isReached;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The tap does not open the content itself: it only runs the expand action, and setExpanded
    // does the showing.
    header_ = new VTapArea([this] { actions_.expand(); }, {}, this);
    header_->setObjectName(QStringLiteral("milestoneHeader"));
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm));
    headerRow->setSpacing(int(tokens::spaceMd));
    marker_ = new Marker(status, index + 1, header_);
    headerRow->addWidget(marker_, 0, Qt::AlignTop);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(int(tokens::spaceXxs));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(int(tokens::spaceSm));
    auto* name = new VLabel(milestone_.name, type.bodyLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), header_);
    name->setWordWrap(true);
    titleRow->addWidget(name, 1);
    // Stays empty for a reached milestone, which shows no date in the header, and is then skipped
    // in the spoken name as well.
    QString endText;
    if (open) {
        endText = milestoneDateText(milestone_.endDate, locale);
        auto* calendar = new VIcon(QStringLiteral("calendar_today"), kDateIcon, ThemeColor(&ColorScheme::onSurfaceVariant), header_);
        titleRow->addWidget(calendar, 0, Qt::AlignVCenter);
        titleRow->addWidget(new VLabel(endText, type.bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), header_), 0,
                            Qt::AlignVCenter);
    }
    titles->addLayout(titleRow);

    QString statusText;
    // Empty when the end date cannot be read. A due milestone then has no status text, and the
    // label is hidden below so it leaves no gap under the title.
    const auto days = daysUntil(milestone_.endDate, nowMillis);
    if (status == MilestoneStatus::completed) {
        statusText = texts.projectMilestoneCompleted();
    } else if (status == MilestoneStatus::overdue) {
        statusText = texts.projectMilestoneOverdue();
    } else if (days) {
        statusText = texts.projectMilestoneDueIn(*days);
    }
    status_ = new VLabel(statusText, type.bodySmall,
                         milestone_.isDeadlineExceeded ? ThemeColor(&ComponentColors::errorText)
                                                       : ThemeColor(&ColorScheme::onSurfaceVariant),
                         header_);
    status_->setObjectName(QStringLiteral("milestoneStatus"));
    status_->setVisible(!statusText.isEmpty());
    titles->addWidget(status_);
    headerRow->addLayout(titles, 1);
    // One spoken name for the whole header, made of the milestone's name and the parts that are
    // not empty: for a reached milestone just the name and the status.
    QStringList spoken{milestone_.name};
    for (const QString& part : {statusText, endText}) {
        if (!part.isEmpty()) {
            spoken.append(part);
        }
    }
    header_->setAccessibleName(spoken.join(QStringLiteral(", ")));
    column->addWidget(header_);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("milestoneContent"));
    details_ = new QVBoxLayout(content_);
    details_->setContentsMargins(kContentIndent, 0, 0, int(tokens::spaceLg));
    details_->setSpacing(int(tokens::spaceSm));
    addDetail(texts.projectMilestoneStartDate(), milestoneDateText(milestone_.startDate, locale),
              ThemeColor(&ColorScheme::onSurface));
    addDetail(texts.projectMilestoneEndDate(), milestoneDateText(milestone_.endDate, locale),
              ThemeColor(&ColorScheme::onSurface));
    addDetail(texts.projectMilestoneOngoingTasks(), QString::number(milestone_.ongoingTaskCount),
              ThemeColor(&ComponentColors::primaryText));
    addDetail(texts.projectMilestoneCompletedTasks(), QString::number(milestone_.completedTaskCount),
              ThemeColor(&ColorScheme::secondary));
    // Offered only when there is something to see: a reached milestone, or one with 0 ongoing
    // tasks, gets no such button.
    if (open && milestone_.ongoingTaskCount > 0) {
        seeOngoing_ = new VElevatedButton(texts.projectMilestoneSeeOngoing(), [this] { actions_.openTasks(1); },
                                          {.icon = QStringLiteral("pending_actions")});
        seeOngoing_->setObjectName(QStringLiteral("seeOngoingTasks"));
        details_->addSpacing(int(tokens::spaceXs));
        details_->addWidget(new ResponsiveConstraint(seeOngoing_, tokens::contentWide, content_));
    }
    seeAll_ = new VTextButton(texts.projectMilestoneSeeAll(), [this] { actions_.openTasks(0); },
                              {.icon = QStringLiteral("arrow_forward"), .iconPosition = VTextButtonIconPosition::end},
                              content_);
    seeAll_->setObjectName(QStringLiteral("seeAllTasks"));
    details_->addWidget(seeAll_);
    if (open) {
        markComplete_ = new VTextButton(texts.projectMilestoneMarkComplete(), [this] { actions_.markComplete(); },
                                        {.icon = QStringLiteral("task_alt"), .iconPosition = VTextButtonIconPosition::end},
                                        content_);
        markComplete_->setObjectName(QStringLiteral("markComplete"));
        details_->addWidget(markComplete_);
    }
    // A new step starts closed, whatever its place in the list.
    content_->hide();
    column->addWidget(content_);
}

// Adds a row to details_, so content_ and details_ must exist first, and the order of calls is the
// order on screen. The value's spoken name carries the label too, as in "Tasks: 3" rather than a
// bare "3".
void MilestoneStep::addDetail(const QString& label, const QString& value, ThemeColor color)
{
    const TextTheme& type = textTheme();
    auto* row = new QHBoxLayout;
    row->setSpacing(int(tokens::spaceMd));
    row->addWidget(new VLabel(label, type.bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), content_), 1);
    auto* shown = new VLabel(value, type.bodyMedium.withWeight(700), color, content_);
    shown->setAccessibleName(label + QStringLiteral(": ") + value);
    row->addWidget(shown);
    details_->addLayout(row);
}

void MilestoneStep::setExpanded(bool expanded)
{
    expanded_ = expanded;
    content_->setVisible(expanded);
    marker_->setActive(expanded);
    // The connecting line depends on expanded_, so the step itself is repainted along with the
    // marker.
    update();
}

void MilestoneStep::setCompletionAllowed(bool allowed)
{
    // A reached milestone has no such button, so there is nothing to switch.
    if (markComplete_) {
        // Swaps the handler instead of hiding the button; not allowed means an empty one. The
        // lambda is wrapped in std::function since a lambda and nullptr have no common type for
        // the conditional.
        markComplete_->setOnPressed(allowed ? std::function<void()>([this] { actions_.markComplete(); }) : nullptr);
    }
}

void MilestoneStep::paintEvent(QPaintEvent*)
{
    // The last step has no next marker to lead to, so it gets a line only while its content is
    // open.
    if (last_ && !expanded_) {
        return;
    }
    // The line from this marker down to the next one, along the content.
    QPainter painter(this);
    painter.setPen(QPen(appTheme(this).colors.outlineVariant, 1));
    // The marker sits at the left edge, as the header row has no left margin, so half its size is
    // its centre.
    const qreal x = kMarkerSize / 2.0;
    // Adds up the header row's top margin, the marker's height and a gap of spaceXs, so the line
    // starts just below the disc.
    const qreal top = header_->geometry().top() + tokens::spaceSm + kMarkerSize + tokens::spaceXs;
    // The last step's line stops where the details end, above their bottom margin of spaceLg; on
    // the others it runs to the widget's bottom edge, toward the next step.
    const qreal bottom = last_ ? content_->geometry().bottom() - tokens::spaceLg : height();
    if (bottom > top) {
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

} // namespace velmora
