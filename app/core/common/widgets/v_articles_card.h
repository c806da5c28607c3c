#pragma once

#include "core/common/entity/article.h"
#include "core/common/widgets/keyboard_focus.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace velmora {

class ImageLoader;
class VClampedText;
class VTruncateText;

struct VArticlesCardOptions {
    // The paper is currently selected (meaningful in selection mode).
    bool isSelected = false;
    // Called with the paper when the card is pressed in selection mode.
    std::function<void(const Article&)> onSelect;
    // The card is an item of a selection.
    bool selectionMode = false;
    // Loads the paper's pictures; without it they show as missing.
    std::shared_ptr<ImageLoader> images;
};

// A research paper as a card: its pictures, title, authors, the abstract cut at 300 characters with
// a read-more toggle, publication date and journal, and buttons that open the abstract page and the
// full text in the browser. Hovering lifts it; in selection mode a press hands the paper to the owner,
// who passes the selection back with setSelected. Otherwise a press opens the paper's detail page
// ("/article-detail", with the paper under "article").
class VArticlesCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit VArticlesCard(Article article, VArticlesCardOptions options = {}, QWidget* parent = nullptr);

    const Article& article() const { return article_; }
    bool isSelected() const { return options_.isSelected; }
    bool isHovered() const { return hovered_; }
    void setSelected(bool selected);

    // The card's one animation (hover and selection); tests step through it.
    QVariantAnimation& animation() { return animation_; }
    // The scale the card is drawn at now, and its shadow's blur.
    qreal currentScale() const;
    qreal currentElevation() const;

    QAbstractButton* abstractButton() const { return abstractButton_; }
    QAbstractButton* fullTextButton() const { return fullTextButton_; }
    VClampedText* titleText() const { return title_; }
    VClampedText* authorsText() const { return authors_; }
    VTruncateText* abstractText() const { return abstract_; }
    QWidget* journalValue() const { return journal_; }
    QWidget* selectionHint() const { return hint_; }
    QWidget* selectionBadge() const { return badge_; }

    void handleTap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onHover(bool entered);
    void runAnimation(bool forward);
    void applySelectionLook();
    QWidget* buildHeader();
    QWidget* buildMetadataSection();
    QWidget* buildActionButtons();

    Article article_;
    VArticlesCardOptions options_;
    bool hovered_ = false;
    bool pressed_ = false;
    KeyboardFocus keyboardFocus_{this};
    QVariantAnimation animation_;
    QWidget* indicator_ = nullptr;
    QWidget* mark_ = nullptr;
    VClampedText* title_ = nullptr;
    VClampedText* authors_ = nullptr;
    VTruncateText* abstract_ = nullptr;
    QWidget* journal_ = nullptr;
    QAbstractButton* abstractButton_ = nullptr;
    QAbstractButton* fullTextButton_ = nullptr;
    QWidget* hint_ = nullptr;
    QWidget* badge_ = nullptr;
};

} // namespace velmora
