/*
 * Turns a row's content into widgets stacked in one vertical layout: the markdown text first, then
 * a searching line, pictures and a typing bubble as the content asks for them. Content comes in
 * through bind(), which compares it with what was bound last and hands each part its share. The
 * text skips its rebuild when nothing it draws from has changed. The searching line and the bubble
 * are made on first need and from then on shown or hidden, while the pictures are deleted and made
 * anew when their list changes.
 */
#include "features/chat/presentation/widgets/logs_board/chat_logs_row.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/rich_text_style.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/rich_text_view.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_overlapping_avatar.h"
#include "core/theme/contrast.h"
#include "core/theme/readable_tone.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_typing_indicator.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

// The notice's markdown in the small body style: larger for the report, faded for older progress.
class LogText final : public RichTextView {
public:
    // Called from this body, since a call made in the base constructor would not reach the
    // rebuild() below.
    explicit LogText(QWidget* parent) : RichTextView(parent) { refresh(); }

    void present(const QString& markdown, bool report, bool faded)
    {
        // bind() calls this for a change in any part of the row, so a row whose pictures alone
        // changed keeps its document.
        if (markdown == markdown_ && report == report_ && faded == faded_) {
            return;
        }
        // All three are stored before refresh(), as rebuild() draws from them.
        markdown_ = markdown;
        report_ = report;
        faded_ = faded;
        refresh();
        updateGeometry();
    }

    QColor color() const { return colorFor(appTheme(this)); }

protected:
    void rebuild() override
    {
        const AppTheme& theme = appTheme(this);
        const TextStyle style = theme.text.bodySmall.withWeight(400).withSize(report_ ? 16 : 14);
        RichTextStyle richStyle = RichTextStyle::of(theme, style);
        richStyle.text = colorFor(theme);
        // A formula shown as written stays readable on the page too.
        richStyle.muted = readableTone(richStyle.muted, theme.colors.surface);
        MarkdownDocument::build(safeDocument(), markdown_, richStyle);
    }

private:
    // Both rebuild() and color() take the colour from here, so what color() reports matches what
    // the document is built with.
    QColor colorFor(const AppTheme& theme) const
    {
        if (!faded_) {
            return theme.colors.onSurface;
        }
        // Faded as far as a text stays readable on the page.
        const QColor faint = over(withOpacity(theme.colors.onSurface, 0.3), theme.colors.surface);
        return readableTone(faint, theme.colors.surface);
    }

    QString markdown_;
    bool report_ = false;
    bool faded_ = false;
};

namespace {

constexpr qreal kSpinner = 12;
constexpr int kOlderGap = 10;
constexpr int kSearchingGap = 5;
constexpr int kPicturesGap = 8;
constexpr int kTypingGap = 10;

} // namespace

ChatLogsRow::ChatLogsRow(std::shared_ptr<ImageLoader> images, QWidget* parent)
    : QWidget(parent), images_(std::move(images)), column_(new QVBoxLayout(this)), text_(new LogText(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A new row is unbound, and binding it to nothing returns early in bind() as no change, so it
    // has to start hidden.
    hide();
}

void ChatLogsRow::bind(const std::optional<ChatLogsRowContent>& content)
{
    if (content == content_) {
        return;
    }
    content_ = content;
    // Unbinding hides the row as a whole and leaves its parts as they were; the next content sets
    // each of them again before the row shows.
    if (!content_) {
        hide();
        return;
    }
    // A report keeps its full colour at any age: an older progress row is faded at size 14, an
    // older report row is unfaded at 16.
    text_->present(content_->output, content_->report, content_->older && !content_->report);
    showSearching(content_->searching);
    showPictures(content_->images);
    showTyping(content_->typing);
    column_->setContentsMargins(0, 0, 0, content_->older ? kOlderGap : 0);
    show();
}

void ChatLogsRow::showSearching(bool searching)
{
    // Made once, the line keeps its place in the column while hidden, so a later search shows the
    // same widgets again.
    if (searching && !searching_) {
        searching_ = new QWidget(this);
        auto* line = new QHBoxLayout(searching_);
        line->setContentsMargins(0, kSearchingGap, 0, 0);
        line->setSpacing(kSearchingGap);
        auto* spinner = new VLoader(1.5, kSpinner, searching_);
        // Its own background, so each turn repaints the spinner alone.
        spinner->setAutoFillBackground(true);
        line->addWidget(spinner);
        searchingLabel_ = new VLabel(QString(), appTheme(this).text.bodySmall.withSize(kSpinner),
                                     ThemeColor(&ColorScheme::onSurfaceVariant), searching_);
        line->addWidget(searchingLabel_);
        line->addStretch();
        // The label was made with an empty text; its words come from this callback.
        keepTranslated(searchingLabel_, [label = searchingLabel_](const AppLocalizations& texts) {
            label->setText(texts.chat().chatLogsSearching());
        });
        column_->addWidget(searching_);
    }
    if (searching_) {
        searching_->setVisible(searching);
    }
}

// The pictures' place is counted from the text at index 0. A searching line takes index 1 even
// while hidden, so the pictures go in at 2 once it exists and at 1 before that.
void ChatLogsRow::showPictures(const std::optional<QStringList>& images)
{
    if (images == shownImages_) {
        return;
    }
    shownImages_ = images;
    // Deleting the holder takes the pictures and the gap above them along. The pointer is cleared
    // because pictures() hands it out.
    if (pictures_) {
        delete pictures_->parentWidget();
        pictures_ = nullptr;
    }
    // No list and an empty list count as different in the comparison above, yet both leave the row
    // without a picture widget.
    if (!images || images->isEmpty()) {
        return;
    }
    auto* holder = new QWidget(this);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, kPicturesGap, 0, 0);
    pictures_ = new VOverlappingAvatar(*images, images_, {}, holder);
    line->addWidget(pictures_);
    line->addStretch();
    // Before the typing indicator, as the pictures belong to the text.
    column_->insertWidget(1 + (searching_ ? 1 : 0), holder);
}

void ChatLogsRow::showTyping(bool typing)
{
    if (typing && !typing_) {
        auto* holder = new QWidget(this);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, kTypingGap, 0, 0);
        typing_ = new ChatTypingIndicator(holder);
        // Its own background, so each pulse repaints the bubble alone.
        typing_->setAutoFillBackground(true);
        line->addWidget(typing_);
        line->addStretch();
        column_->addWidget(holder);
    }
    // The holder is hidden rather than the indicator alone, so that the gap in its margins goes as
    // well.
    if (typing_) {
        typing_->parentWidget()->setVisible(typing);
    }
}

QString ChatLogsRow::text() const
{
    return text_->toPlainText();
}

QColor ChatLogsRow::textColor() const
{
    return text_->color();
}

bool ChatLogsRow::isSearching() const
{
    // Asks isHidden() and not isVisible(), which would also be false while the row or one of its
    // ancestors is hidden.
    return searching_ && !searching_->isHidden();
}

} // namespace velmora
