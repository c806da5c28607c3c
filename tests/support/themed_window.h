#pragma once

// A window as the root view makes it, for screen tests: the theme of a brightness, the text tables
// of a language and a column to put views in. Shown and exposed on request.

#include "core/theme/theme_controller.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora::test {

// The name assistive technology reads for a control.
inline QString accessibleName(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

class ThemedWindow : public QWidget {
public:
    explicit ThemedWindow(Brightness brightness = Brightness::light, const QString& language = QStringLiteral("en"),
                          QSize size = QSize(900, 700))
        : column(new QVBoxLayout(this)), theme(new ThemeController(this, brightness))
    {
        setAutoFillBackground(true);
        AppLocalizations::provide(this, lookupAppLocalizations(language));
        setLocale(QLocale(language));
        resize(size);
        column->setContentsMargins(24, 24, 24, 24);
    }

    // Puts the view in the column and gives it back.
    template <class View>
    View* add(View* view)
    {
        column->addWidget(view);
        return view;
    }

    // Shown, exposed, active and laid out: ready for clicks and keys.
    [[nodiscard]] bool showReady()
    {
        column->addStretch(1);
        show();
        if (!QTest::qWaitForWindowExposed(this)) {
            return false;
        }
        activateWindow();
        QApplication::setActiveWindow(this);
        QCoreApplication::processEvents();
        return QTest::qWaitForWindowActive(this);
    }

    // The colour of one pixel of `widget` as drawn now.
    static QColor pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

    QVBoxLayout* column;
    ThemeController* theme;
};

} // namespace velmora::test
