/*
 * Lays the application's download button over a translucent disk of fixed size. The constructor
 * turns the attachment into the server record, token and file name the inner button works with,
 * and paintEvent draws the disk and ring beneath it, since a child widget paints over its parent.
 */
#include "features/chat/presentation/widgets/chat_download_button.h"

#include "core/common/widgets/v_download_button.h"
#include "core/theme/theme_controller.h"

#include <QGridLayout>
#include <QPainter>

namespace velmora {
namespace {

constexpr qreal kIcon = 20;
constexpr qreal kRing = 1.5;

} // namespace

ChatDownloadButton::ChatDownloadButton(Attachment attachment, std::shared_ptr<FileDownloads> downloads, QWidget* parent)
    : QWidget(parent)
{
    download_ = new VDownloadButton(std::move(downloads),
                                    {.id = attachment.id,
                                     .model = QStringLiteral("ir.attachment"),
                                     .field = QStringLiteral("datas"),
                                     .accessToken = attachment.accessToken.reveal()},
                                    attachment.name,
                                    {.iconSize = kIcon, .color = ThemeColor(&ComponentColors::mediaForeground), .nameAsTooltip = true},
                                    this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(download_, 0, 0, Qt::AlignCenter);
    setFixedSize(kSize, kSize);
}

void ChatDownloadButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen draws half its width on either side of the outline, so the ellipse is drawn in by 0.75
    // on each side. In the 40 square that leaves 38.5 across, and the ring's outer edge meets the
    // widget's edge instead of being cut off.
    const QRectF disk = QRectF(rect()).adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2);
    painter.setPen(QPen(withOpacity(theme.components.mediaForeground, 0.2), kRing));
    painter.setBrush(withOpacity(theme.components.mediaBackground, 0.6));
    painter.drawEllipse(disk);
}

} // namespace velmora
