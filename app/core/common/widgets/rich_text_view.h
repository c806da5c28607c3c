#pragma once

#include <QTextBrowser>

#include <optional>

namespace velmora {

class SafeTextDocument;

// The read-only view of a rich text document, as tall as its text at the width it is given: no frame,
// no scroll bars, no background of its own, wheel turns left to the list it sits in. Text can be
// selected; links are followed with the mouse or the keyboard and open through the guarded launcher
// (web and mail addresses only). Block quotes get a bar on their left. Subclasses build the document
// and build it again when the theme's brightness changes.
class RichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);

    SafeTextDocument& safeDocument() const { return *document_; }

    // At most this many pixels of the text are shown; the rest is clipped, without an ellipsis.
    void setClipHeight(std::optional<qreal> height);
    std::optional<qreal> clipHeight() const { return clipHeight_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A link was followed (after it was handed to the launcher).
    void linkActivated(const QUrl& url);

protected:
    // Builds the document for the theme in effect.
    virtual void rebuild() = 0;
    // Builds the document now for the theme in effect (subclasses call it when their text changes and
    // at the end of their constructor).
    void refresh();

    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The text copied is the text as written, without the places to break a line the document added.
    QMimeData* createMimeDataFromSelection() const override;

private:
    qreal documentHeight(int width) const;

    SafeTextDocument* document_;
    std::optional<qreal> clipHeight_;
    std::optional<bool> builtDark_;
};

} // namespace velmora
