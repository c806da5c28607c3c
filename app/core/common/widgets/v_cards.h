#pragma once

#include "core/theme/theme_color.h"

#include <QWidget>

#include <optional>

namespace velmora {

class VLabel;

// The kinds of alert card; the system shows errors only.
enum class AlertType { error };

// An error card: on the theme's on-error colour, an alert icon and the message in the error colour,
// semi-bold.
class VAlertCard : public QWidget {
    Q_OBJECT
public:
    VAlertCard(AlertType type, const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    VLabel* messageLabel() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    VLabel* message_;
};

// A tip card: lifted on the surface colour with corners of 12 and 10 above and below it, a sun in
// amber and the tip beside it at 80 % of the text colour, over as many lines as it needs.
class VInfoCard : public QWidget {
    Q_OBJECT
public:
    explicit VInfoCard(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    VLabel* textLabel() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VLabel* text_;
};

// A label chip: the label small and bold in the tag colour (the primary colour when none), on the
// colour at alpha 30 with a border at alpha 50, corners of 16, as compact as its label.
class VTag : public QWidget {
    Q_OBJECT
public:
    explicit VTag(const QString& label, std::optional<ThemeColor> color = std::nullopt, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    const QString& label() const { return label_; }
    const ThemeColor& color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    ThemeColor color_;
};

struct VDividerOptions {
    // Shown between the two lines; one continuous line without it.
    QString text;
    // The height of the box each line takes.
    std::optional<int> height;
    // The theme's divider colour when none.
    std::optional<ThemeColor> color;
    // The word's colour; the window's text colour when none.
    std::optional<ThemeColor> textColor;
};

// A horizontal divider, with an optional word in its middle 8 from each line.
class VDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 16;
    static constexpr qreal kTextGap = 8;

    explicit VDivider(VDividerOptions options = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return options_.text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VDividerOptions options_;
};

} // namespace velmora
