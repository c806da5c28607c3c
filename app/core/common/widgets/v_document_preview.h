#pragma once

#include "core/common/widgets/live_texts.h"
#include "core/error/failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QBuffer;
class QPdfDocument;
class QPdfView;
class QStackedLayout;

namespace velmora {

class FileDownloads;
class VAlertCard;
class VElevatedButton;
class VLabel;
class VLayout;
struct ResearchFileDownloadUrl;

// Where a preview's bytes come from: a server file, or (in the gallery) bytes made on the spot.
using DocumentSource = std::function<QCoro::Task<Result<QByteArray>>()>;

// The bytes of a server file, fetched through the server-origin seam.
DocumentSource serverDocument(std::shared_ptr<FileDownloads> downloads, const ResearchFileDownloadUrl& file);

// A page showing one PDF inside the application, standing in the page scaffold like every page: its
// app bar holds the title (a text of the table, one line cut with an ellipsis) and an optional close
// button, over the document's pages fitted to the width. It shows a spinner while the bytes arrive,
// and the failure's sentence with a retry button when they do not come or are not a readable PDF.
class VDocumentPreview : public QWidget {
    Q_OBJECT
public:
    enum class Status { loading, ready, failed };

    VDocumentPreview(LocalizedText title, DocumentSource source, std::function<void()> onClose = {},
                     QWidget* parent = nullptr);
    ~VDocumentPreview() override;

    Status status() const { return status_; }
    QPdfDocument* document() const { return document_; }
    QPdfView* view() const { return view_; }
    VLayout* scaffold() const { return scaffold_; }
    // The app bar's title.
    VLabel* titleLabel() const;
    VAlertCard* failureCard() const { return failure_; }
    VElevatedButton* retryButton() const { return retry_; }

    // Asks the source again.
    void reload();

signals:
    void statusChanged(VDocumentPreview::Status status);

protected:
    void changeEvent(QEvent* event) override;

private:
    void present(const Result<QByteArray>& bytes);
    void settle();
    void colourPagesBackground();
    void setStatus(Status status, const Failure& failure = {});

    DocumentSource source_;
    Status status_ = Status::loading;
    VLayout* scaffold_;
    QStackedLayout* body_;
    QWidget* loading_;
    QWidget* failed_;
    VAlertCard* failure_;
    VElevatedButton* retry_;
    QPdfDocument* document_;
    QPdfView* view_;
    QBuffer* bytes_ = nullptr;
};

} // namespace velmora
