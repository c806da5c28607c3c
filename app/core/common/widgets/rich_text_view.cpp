#include "core/common/widgets/rich_text_view.h"

#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/rich_text_objects.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/theme/theme_controller.h"
#include "core/utils/launch_url.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

namespace velmora {
namespace {

constexpr qreal kQuoteStep = 16;
constexpr qreal kQuoteBarWidth = 3;

} // namespace

RichTextView::RichTextView(QWidget* parent) : QTextBrowser(parent), document_(new SafeTextDocument(this))
{
    setDocument(document_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; }"));
    // The view is as tall as its text, or clipped: it never scrolls (following a link or selecting
    // with the keyboard would otherwise move the text inside it).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0) {
            verticalScrollBar()->setValue(0);
        }
    });
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        helpers::vLaunchUrl(url.toString(QUrl::FullyEncoded));
        emit linkActivated(url);
    });
}

void RichTextView::setClipHeight(std::optional<qreal> height)
{
    clipHeight_ = height;
    updateGeometry();
}

qreal RichTextView::documentHeight(int width) const
{
    if (document_->textWidth() != width) {
        document_->setTextWidth(width);
    }
    return document_->size().height();
}

int RichTextView::heightForWidth(int width) const
{
    if (document_->isEmpty()) {
        return 0; // an empty text takes no room, not a line
    }
    const qreal height = documentHeight(std::max(1, width));
    return qCeil(clipHeight_ ? std::min(height, *clipHeight_) : height);
}

QSize RichTextView::sizeHint() const
{
    const int width = this->width() > 1 ? this->width() : qCeil(std::min<qreal>(document_->idealWidth(), 600));
    return {width, heightForWidth(width)};
}

QSize RichTextView::minimumSizeHint() const
{
    return {0, 0};
}

void RichTextView::refresh()
{
    builtDark_ = appTheme(this).isDark();
    // Written without a page, the text is laid out once it is complete, not after every piece.
    document_->setPageSize(QSizeF());
    rebuild();
    document_->setTextWidth(viewport()->width() > 1 ? viewport()->width() : -1);
    updateGeometry();
    viewport()->update();
}

void RichTextView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && builtDark_ && *builtDark_ != appTheme(this).isDark()) {
        refresh();
    }
}

void RichTextView::showEvent(QShowEvent* event)
{
    QTextBrowser::showEvent(event);
    // The theme is known once the view sits in its window.
    if (!builtDark_ || *builtDark_ != appTheme(this).isDark()) {
        refresh();
    }
}

void RichTextView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    const int before = qCeil(document_->size().height());
    document_->setTextWidth(viewport()->width());
    if (qCeil(document_->size().height()) != before) {
        updateGeometry();
    }
    verticalScrollBar()->setValue(0);
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    // A layout may have measured the text at another width since (a height for a width asked of a
    // scroll area with and without its bar): it is drawn at the width it has.
    if (document_->textWidth() != viewport()->width()) {
        document_->setTextWidth(viewport()->width());
    }
    QTextBrowser::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(Qt::NoPen);
    painter.setBrush(appTheme(this).colors.outlineVariant);
    const auto* layout = document_->documentLayout();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const int depth = block.blockFormat().intProperty(RichTextObjects::quoteDepth);
        if (depth <= 0) {
            continue;
        }
        const QRectF area = layout->blockBoundingRect(block);
        for (int level = 0; level < depth; ++level) {
            painter.drawRoundedRect(QRectF(area.left() + level * kQuoteStep + 2, area.top(), kQuoteBarWidth, area.height()),
                                    1.5, 1.5);
        }
    }
}

void RichTextView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

QMimeData* RichTextView::createMimeDataFromSelection() const
{
    QMimeData* data = QTextBrowser::createMimeDataFromSelection();
    const QChar added(MarkdownDocument::kPlaceToBreak);
    if (data->hasText()) {
        data->setText(data->text().remove(added));
    }
    if (data->hasHtml()) {
        data->setHtml(data->html().remove(added));
    }
    return data;
}

} // namespace velmora
