// The theme's tokens: the colour roles, the status colours and the text styles.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/widgets/v_label.h"
#include "core/theme/theme_controller.h"

#include <QGridLayout>
#include <QPainter>

namespace velmora::gallery {
namespace {

// A colour of the theme with its name and value.
class Swatch : public QWidget {
public:
    // Only the height is fixed; the grid decides the width, and the texts take what the colour box
    // leaves of it.
    Swatch(QString name, ThemeColor color) : name_(std::move(name)), color_(std::move(color)) { setFixedHeight(56); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        // The swatch keeps a theme colour and resolves it on each paint, so it shows the value of
        // the theme in force at that moment.
        const QColor color = color_.resolve(theme);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.colors.outlineVariant, 1));
        painter.setBrush(color);
        // With its one-pixel outline the box covers 0 to 57 across and 0 to 56 down, the swatch's
        // full height. The texts start at 68, which leaves a gap of 11.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 56, 55), 8, 8);
        // The name uses the widget palette's text colour, while the value below it uses a role of
        // the theme.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(AppTheme::buildTextTheme().labelLarge.font());
        // Name and value each take a line of 20, from 8 to 28 and from 28 to 48, so the pair sits
        // centred in the height of 56. Text wider than the room left is cut at the rectangle's
        // edge.
        painter.drawText(QRectF(68, 8, width() - 68, 20), Qt::AlignLeft | Qt::AlignVCenter, name_);
        painter.setPen(theme.colors.onSurfaceVariant);
        painter.setFont(AppTheme::buildTextTheme().labelMedium.font());
        // Alpha is written only when the colour is not opaque: opaque red reads #FF0000, while
        // black at alpha 128 reads #80000000, with the alpha first. QColor gives lower-case
        // digits, hence toUpper.
        painter.drawText(QRectF(68, 28, width() - 68, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb).toUpper());
    }

private:
    QString name_;
    ThemeColor color_;
};

// Three columns in a narrow window, four in a wide one: the longest role names need the room.
QWidget* swatches(const std::vector<std::pair<QString, ThemeColor>>& colors, int columns)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(12);
    for (int i = 0; i < int(colors.size()); ++i) {
        // Fills the grid row by row: with four columns entry 5 lands in row 1, column 1, and with
        // three in row 1, column 2, counting from zero. The column count must be above zero, as it
        // is the divisor.
        layout->addWidget(new Swatch(colors[i].first, colors[i].second), i / columns, i % columns);
    }
    return grid;
}

const bool registered = add(QStringLiteral("theme_tokens"), [](const Context& c) -> QWidget* {
    auto* sheet = new Sheet(c.parent);
    // The width is read once, while the view is built, so the parent must have its size by then
    // and a later resize does not change the columns. A width of 1200 gives four, 1199 gives
    // three.
    const int columns = c.parent->width() >= 1200 ? 4 : 3;
    // Each name is a plain string beside a pointer to the member, and nothing ties the two
    // together, so a renamed role needs its string changed by hand. The sixteen roles fill four
    // rows of four, or six rows of three with one swatch in the last.
    sheet->section(QStringLiteral("ColorScheme"),
                   swatches({{"primary", &ColorScheme::primary},
                             {"onPrimary", &ColorScheme::onPrimary},
                             {"primaryContainer", &ColorScheme::primaryContainer},
                             {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
                             {"secondary", &ColorScheme::secondary},
                             {"secondaryContainer", &ColorScheme::secondaryContainer},
                             {"error", &ColorScheme::error},
                             {"onError", &ColorScheme::onError},
                             {"surface", &ColorScheme::surface},
                             {"onSurface", &ColorScheme::onSurface},
                             {"surfaceContainer", &ColorScheme::surfaceContainer},
                             {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
                             {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
                             {"outline", &ColorScheme::outline},
                             {"outlineVariant", &ColorScheme::outlineVariant},
                             {"inversePrimary", &ColorScheme::inversePrimary}},
                            columns));
    // These pointers lead into CustomColors rather than ColorScheme; ThemeColor accepts both, so
    // one grid function serves the two groups.
    sheet->section(QStringLiteral("CustomColors"),
                   swatches({{"success", &CustomColors::success},
                             {"warning", &CustomColors::warning},
                             {"info", &CustomColors::info},
                             {"accent", &CustomColors::accent},
                             {"onSuccess", &CustomColors::onSuccess},
                             {"onAccent", &CustomColors::onAccent},
                             {"brand50", &CustomColors::brand50},
                             {"neutral60", &CustomColors::neutral60}},
                            columns));

    // One copy of the text theme supplies both the samples and the captions.
    const TextTheme text = AppTheme::buildTextTheme();
    const std::vector<std::pair<QString, TextStyle>> styles{
        {"headlineMedium", text.headlineMedium}, {"headlineSmall", text.headlineSmall}, {"titleLarge", text.titleLarge},
        {"titleMedium", text.titleMedium},   {"bodyLarge", text.bodyLarge},         {"bodyMedium", text.bodyMedium},
        {"bodySmall", text.bodySmall},       {"labelLarge", text.labelLarge},       {"labelMedium", text.labelMedium},
    };
    auto* type = new QWidget;
    auto* typeLayout = new QGridLayout(type);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setHorizontalSpacing(24);
    typeLayout->setVerticalSpacing(8);
    for (int i = 0; i < int(styles.size()); ++i) {
        // The names refer into the styles list, which outlives the loop, so nothing is copied.
        const auto& [name, style] = styles[i];
        // Each arg call fills the lowest marker left, so the order must stay name, size, weight: a
        // bodyLarge of size 16 and weight 400 would read "bodyLarge · 16 / 400". All captions
        // share one style, so only the samples differ from row to row.
        typeLayout->addWidget(new VLabel(QStringLiteral("%1 · %2 / %3").arg(name).arg(style.size).arg(style.weight),
                                         text.labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant)),
                              i, 0);
        auto* sample = new VLabel(c.samples.noContentTitle, style);
        // Large styles may need more than one line in a narrow window; wrapping keeps the sample
        // from forcing the sheet wider.
        sample->setWordWrap(true);
        typeLayout->addWidget(sample, i, 1);
    }
    // Only the sample column stretches, so it takes the spare width and the captions keep the
    // width they need.
    typeLayout->setColumnStretch(1, 1);
    sheet->section(QStringLiteral("TextTheme"), type);
    return sheet;
});

} // namespace
} // namespace velmora::gallery
