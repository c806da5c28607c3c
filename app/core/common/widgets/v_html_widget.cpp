/*
 * Turns a description into a sanitised rich-text document and then adds the server's pictures to
 * it. A new description is stored and passed on by the base class's refresh; the rebuild override
 * hands over to buildDocument, which shows an error line if the build fails. When the built HTML
 * has a picture, a zero timer lays the document out and starts loadServerImages, a coroutine that
 * fetches the missing ones one by one and skips those it cannot get.
 */
#include "core/common/widgets/v_html_widget.h"

#include "core/common/rich_text/html_document.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/l10n/core_texts.h"
#include "core/services/research/research_service.h"
#include "core/theme/theme_controller.h"
#include "core/utils/image_decoding.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcHtml, "velmora.richtext.html")

// Larger pictures than a description shows are not read.
constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;
constexpr int kMaxImageWidth = 640;

QUrl serverOrigin(ResearchService* server)
{
    // An empty URL stands for both no server and a server that throws when asked, so neither stops
    // the description from being built.
    if (!server) {
        return {};
    }
    try {
        return server->serverOrigin();
    } catch (...) {
        return {};
    }
}

} // namespace

VHtmlWidget::VHtmlWidget(const QString& description, VHtmlWidgetOptions options, QWidget* parent)
    : RichTextView(parent), description_(description), options_(std::move(options))
{
    if (options_.maxLines) {
        setClipHeight(clipHeightFor(options_.textStyle.value_or(textTheme().bodyMedium), *options_.maxLines));
    }
    // Virtual calls made while this constructor runs reach this class's buildDocument, not an
    // override in a subclass.
    refresh();
}

qreal VHtmlWidget::clipHeightFor(const TextStyle& style, int maxLines)
{
    constexpr qreal kLineHeight = 1.2;
    // A font size of 14 and 3 lines give 14 × 1.2 × 3 = 50.4.
    return style.size * kLineHeight * maxLines;
}

void VHtmlWidget::setDescription(const QString& description)
{
    description_ = description;
    refresh();
}

void VHtmlWidget::rebuild()
{
    buildDocument();
}

void VHtmlWidget::buildDocument()
{
    const AppTheme& theme = appTheme(this);
    RichTextStyle style = RichTextStyle::of(theme, options_.textStyle.value_or(textTheme().bodyMedium));
    if (options_.textColor) {
        style.text = options_.textColor->resolve(theme);
    }
    // Links are wrapped before the build, so the added anchors go through the same processing as
    // the rest of the HTML.
    const QString html = options_.wrapLinks ? HtmlDocument::wrapLinksInAnchorTags(description_) : description_;
    sanitized_ = HtmlDocument::build(safeDocument(), html, style, {.serverOrigin = serverOrigin(options_.server.get())});
    if (sanitized_.failed) {
        QTextCursor cursor(&safeDocument());
        QTextCharFormat error;
        error.setFont(textTheme().bodyMedium.font());
        error.setForeground(theme.components.errorText);
        cursor.insertText(l10n(this).core().richTextRenderError(), error);
        return;
    }
    // The text's colour where the HTML gives none.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, style.text);
    palette.setColor(QPalette::Link, style.primary);
    setPalette(palette);
    // The built HTML is searched, not the description.
    if (sanitized_.html.contains(QStringLiteral("<img"))) {
        // Laid out once so the document asks for its pictures; then the server's are fetched.
        QTimer::singleShot(0, this, [this] {
            safeDocument().size();
            if (!safeDocument().missingImages().isEmpty()) {
                QCoro::connect(loadServerImages(), this, [] {});
            }
        });
    }
}

QCoro::Task<> VHtmlWidget::loadServerImages()
{
    // This copy keeps the service alive across the suspensions below, even if the widget and its
    // options are destroyed meanwhile.
    const std::shared_ptr<ResearchService> service = options_.server;
    if (!service) {
        co_return;
    }
    const QList<QUrl> missing = safeDocument().missingImages().values();
    // The widget can be destroyed during either co_await, after which self is null. Until that has
    // been checked, the code uses only locals.
    QPointer<VHtmlWidget> self(this);
    for (const QUrl& url : missing) {
        try {
            // Refused (and never sent) unless the address is of the server's origin.
            const QNetworkRequest request = co_await service->authorizedRequest(url);
            std::unique_ptr<QNetworkReply> reply(service->network().get(request));
            reply->setReadBufferSize(kMaxImageBytes);
            co_await reply.get();
            if (!self) {
                co_return;
            }
            // A failed reply and bytes that do not decode both end as no image, and the loop goes
            // on to the next address.
            std::optional<QImage> image =
                reply->error() == QNetworkReply::NoError ? decodeImage(reply->read(kMaxImageBytes)) : std::nullopt;
            if (!image) {
                qCDebug(lcHtml) << "A picture of the description could not be read";
                continue;
            }
            // Wide pictures shrink in proportion, 1280 × 960 to 640 × 480; narrower ones are not
            // enlarged.
            if (image->width() > kMaxImageWidth) {
                *image = image->scaledToWidth(kMaxImageWidth, Qt::SmoothTransformation);
            }
            safeDocument().addImage(url, *image);
            updateGeometry();
        } catch (...) {
            qCDebug(lcHtml) << "A picture of the description was not fetched";
        }
        // Checked again here because an exception can also arrive after the widget has gone.
        if (!self) {
            co_return;
        }
    }
}

} // namespace velmora
