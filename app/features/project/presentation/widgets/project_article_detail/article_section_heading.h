#pragma once

#include <QWidget>

namespace velmora {

class VLabel;

// The heading of a section of a paper's page: an icon of the icon font in the primary colour and the
// section's title, which its owner sets.
class ArticleSectionHeading final : public QWidget {
    Q_OBJECT
public:
    explicit ArticleSectionHeading(const QString& iconName, QWidget* parent = nullptr);

    VLabel* label() const { return label_; }

private:
    VLabel* label_;
};

} // namespace velmora
