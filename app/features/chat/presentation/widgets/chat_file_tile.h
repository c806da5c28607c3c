#pragma once

#include "features/chat/presentation/widgets/chat_composer_files.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace velmora {

class VIconButton;
class VLoader;

// One file of the composer, 80 across: a picture as its rounded thumbnail (read off the UI thread),
// a document as a card with its type icon, name and size. A small red disc at its top right removes
// it; while the file uploads a spinner stands there instead, and a failed upload shows a warning
// mark beside it.
class ChatFileTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 80;

    ChatFileTile(const ComposerFile& file, std::function<void()> onRemove, QWidget* parent = nullptr);

    VIconButton* removeButton() const { return remove_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    ComposerFile file_;
    QImage thumbnail_;
    VIconButton* remove_;
    VLoader* spinner_;
};

} // namespace velmora
