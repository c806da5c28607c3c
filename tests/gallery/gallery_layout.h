#pragma once

// Small layout helpers for gallery views: titled sections of examples in rows and columns.

#include <QWidget>

#include <initializer_list>

namespace velmora::gallery {

// A column of sections: each a small title (the component's name) over its examples.
class Sheet : public QWidget {
public:
    explicit Sheet(QWidget* parent);

    // Adds a titled section holding `content`.
    void section(const QString& title, QWidget* content);
};

// The widgets side by side, `gap` apart, each at its own width (stretch 0) unless `stretch`.
QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = false, int gap = 16);

// The widgets one under the other, `gap` apart.
QWidget* column(std::initializer_list<QWidget*> widgets, int gap = 12);

} // namespace velmora::gallery
