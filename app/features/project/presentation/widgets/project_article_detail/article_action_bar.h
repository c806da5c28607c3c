#pragma once

#include "core/common/entity/article.h"

#include <QWidget>

namespace velmora {

class VElevatedButton;
class VOutlinedButton;

// The bar pinned under a paper's page: "Abstract" (outlined) opens the abstract page, "Full Article"
// (filled) the full text, each only when the paper has that address, sharing the row equally; a
// single button takes the whole row. Addresses open only as web or mail addresses.
class ArticleActionBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 16;

    explicit ArticleActionBar(const Article& article, QWidget* parent = nullptr);

    // Whether the paper has an address to open: without one there is no bar.
    static bool wanted(const Article& article) { return article.url || article.fullTextUrl; }

    VOutlinedButton* abstractButton() const { return abstract_; }
    VElevatedButton* fullTextButton() const { return fullText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VOutlinedButton* abstract_ = nullptr;
    VElevatedButton* fullText_ = nullptr;
};

} // namespace velmora
