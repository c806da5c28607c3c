#pragma once

#include "core/common/widgets/keyboard_focus.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class ImageLoader;
class ImageWithHoverEffect;
class SourcePicture;
class VIconButton;

// Where each carousel of a conversation stood, by message: a carousel made again for the same
// message (its row scrolled out of the list and back) opens where it was left.
class SourceImagesPositions {
public:
    std::optional<int> of(const QString& key) const;
    void keep(const QString& key, int page);

private:
    std::map<QString, int> pages_;
};

struct ChatSourceImagesOptions {
    // The height asked for: kept within 150 to 250 on a narrow window and 200 to 320 on a wide one.
    qreal height = 120;
    qreal spacing = 8;
    qreal maxWidth = 400;
    QMargins margin{0, 4, 0, 4};
    qreal borderRadius = 12;
    std::shared_ptr<ImageLoader> images;
    // The page kept per message; none: every carousel starts afresh.
    std::shared_ptr<SourceImagesPositions> positions;
    QString positionKey;
};

// The web sources' pictures of an answer as a carousel: pictures half the strip wide, the centred
// one with its neighbours peeking, starting on the second; page dots under them; on a wide window
// (over 900) arrows over the strip while the pointer is on it and Left and Right paging while it has
// the keyboard focus. It takes the focus only when clicked or tabbed to, and consumes only those two
// keys. A drag pages it; a click on a picture opens it in the full-window viewer, and the carousel
// follows the picture the viewer was closed on.
class ChatSourceImages final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageMs = 300;
    static constexpr int kWideAbove = 900;

    ChatSourceImages(QStringList imageUrls, ChatSourceImagesOptions options, QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    int count() const { return int(imageUrls_.size()); }
    // The strip's height for the window the carousel is in.
    qreal stripHeight() const;
    static qreal stripHeightFor(qreal requested, bool wide);
    bool isWide() const;
    bool isHovering() const { return hovering_; }
    bool arrowsShown() const;
    // The page animation (tests wait for it or check that none ran).
    const QVariantAnimation& paging() const { return paging_; }
    int pageAnimations() const { return pageAnimations_; }

    SourcePicture* picture(int index) const;
    ImageWithHoverEffect* page(int index) const;
    VIconButton* previousArrow() const { return previous_; }
    VIconButton* nextArrow() const { return next_; }
    QWidget* dots() const;
    QRect dotRect(int index) const;

    void animateToPage(int index, QEasingCurve curve = QEasingCurve::InOutCubic);
    void jumpToPage(int index);
    // Opens the viewer on the picture and follows where it was closed.
    void openFullScreenImage(int index);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void currentIndexChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Strip;
    class Dots;

    void setPosition(qreal position);
    void setCurrent(int index);
    void layoutStrip();
    void showArrows();
    qreal pageWidth() const;

    QStringList imageUrls_;
    ChatSourceImagesOptions options_;
    Strip* strip_ = nullptr;
    Dots* dots_ = nullptr;
    std::vector<ImageWithHoverEffect*> pages_;
    std::vector<SourcePicture*> pictures_;
    VIconButton* previous_ = nullptr;
    VIconButton* next_ = nullptr;
    QVariantAnimation paging_;
    qreal position_ = 0;
    int currentIndex_ = 0;
    int pageAnimations_ = 0;
    bool hovering_ = false;
    bool wide_ = false;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
