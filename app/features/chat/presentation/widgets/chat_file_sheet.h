#pragma once

#include <QWidget>

#include <functional>

class QProgressBar;

namespace velmora {

class VTapArea;
class VTextButton;

// The composer's file sheet: a thin running bar while files are being prepared, the "Photos" row
// with "View Gallery" (several pictures), and "Upload a File" (documents).
class ChatFileSheet final : public QWidget {
    Q_OBJECT
public:
    ChatFileSheet(std::function<void()> onGallery, std::function<void()> onDocuments, QWidget* parent = nullptr);

    void setBusy(bool busy);

    VTextButton* galleryButton() const { return gallery_; }
    VTapArea* documentsEntry() const { return documents_; }
    QProgressBar* progress() const { return progress_; }

private:
    QProgressBar* progress_;
    VTextButton* gallery_;
    VTapArea* documents_;
};

} // namespace velmora
