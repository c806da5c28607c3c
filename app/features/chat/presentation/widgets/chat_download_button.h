#pragma once

#include "core/common/entity/attachment.h"

#include <QWidget>

#include <memory>

namespace velmora {

class FileDownloads;
class VDownloadButton;

// The round download control laid over a message's picture or file: a dark translucent disk of 40
// with a thin light ring around the application's download button for the attachment's server file,
// saved under the attachment's name. Downloading, its progress, a copy kept from before (known by the
// server file, never by a file of the same name) and opening the copy are the inner button's work; a
// press on the ring around it does nothing more.
class ChatDownloadButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    ChatDownloadButton(Attachment attachment, std::shared_ptr<FileDownloads> downloads, QWidget* parent = nullptr);

    VDownloadButton* download() const { return download_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VDownloadButton* download_;
};

} // namespace velmora
