/*
 * Shows a video's title, optional position and description, and decides whether the description
 * needs a toggle. showVideo() fills the texts and ends in measure(), which counts the wrapped
 * lines, shows or hides the toggle and sets the clip height. flip() changes expanded_ and passes
 * through retranslate() and measure() before it tells listeners. A resize measures again, because
 * the width decides how many lines the text takes.
 */
#include "features/library/presentation/video/video_details.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/video/video_position_pill.h"
#include "features/library/presentation/widgets/text_lines.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Used for the margins and again in measure(); the two must match for the text to be measured at
// its real width.
constexpr int kPadding = 20;
// VHtmlWidget's own line height, so the measure and the clip agree.
constexpr qreal kLineHeight = 1.2;

// One style for the widget, the line count and the clip height; with different ones the toggle
// could disagree with what is cut off.
TextStyle descriptionStyle()
{
    return textTheme().bodyMedium;
}

} // namespace

VideoDetails::VideoDetails(bool showPosition, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(int(tokens::spaceMd));
    title_ = new VLabel({}, textTheme().bodyLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    title_->setObjectName(QStringLiteral("videoTitle"));
    title_->setWordWrap(true);
    row->addWidget(title_, 1);
    if (showPosition) {
        position_ = new VideoPositionPill(VideoPositionPill::Look::surface, this);
        position_->setObjectName(QStringLiteral("detailsPosition"));
        row->addWidget(position_, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    column->addSpacing(int(tokens::spaceLg));
    description_ = new VHtmlWidget({}, {.textStyle = descriptionStyle()}, this);
    description_->setObjectName(QStringLiteral("videoDescription"));
    column->addWidget(description_);
    column->addSpacing(int(tokens::spaceSm));
    toggle_ = new VTextButton({}, [this] { flip(); }, {.icon = QStringLiteral("expand_more")}, this);
    toggle_->setObjectName(QStringLiteral("descriptionToggle"));
    column->addWidget(toggle_, 0, Qt::AlignLeft);
    column->addStretch(1);
    keepTranslated(this, [this](const AppLocalizations&) { retranslate(); });
}

void VideoDetails::showVideo(const QString& title, const QString& position, const QString& description)
{
    title_->setText(title);
    if (position_) {
        position_->setText(position);
    }
    description_->setDescription(description);
    // A description of nothing but white space is hidden like an empty one.
    description_->setVisible(!description.trimmed().isEmpty());
    // Lines are counted on the plain text, without the markup. It is set before flip(), which
    // already measures with it.
    plainDescription_ = QTextDocumentFragment::fromHtml(description).toPlainText().trimmed();
    // Going through flip() rather than clearing the flag also updates the label and emits
    // expandedChanged, on which the page relies to show its playlist again.
    if (expanded_) {
        flip();
    }
    measure();
}

void VideoDetails::flip()
{
    expanded_ = !expanded_;
    retranslate();
    measure();
    emit expandedChanged(expanded_);
}

void VideoDetails::retranslate()
{
    const LibraryTexts& texts = l10n(this).library();
    toggle_->setText(expanded_ ? texts.libraryVideoShowLess() : texts.libraryVideoShowMore());
    toggle_->setIconName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

// Asks for one line more than the collapsed limit, which is enough to tell whether text is cut: a
// fourth line shows the toggle, exactly three do not. A widget 400 wide measures at 360, and the
// floor of 1 keeps the width positive before the first layout.
void VideoDetails::measure()
{
    const int width = std::max(1, this->width() - 2 * kPadding);
    const bool needsMore = !plainDescription_.isEmpty() &&
                       TextLines::of(plainDescription_, descriptionStyle().font(), width, kCollapsedLines + 1, kLineHeight)
                               .lines.size() > kCollapsedLines;
    toggle_->setVisible(needsMore);
    // No value lifts the clip, so the expanded text has its full height.
    description_->setClipHeight(expanded_ ? std::nullopt
                                          : std::optional<qreal>(VHtmlWidget::clipHeightFor(descriptionStyle(), kCollapsedLines)));
}

void VideoDetails::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    measure();
}

} // namespace velmora
