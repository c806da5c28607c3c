#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"

#include <QAbstractButton>
#include <QPointer>

class QHBoxLayout;

namespace velmora {

class AppLocalizations;
class VCountryFlag;
class VLabel;

// One entry of the language menu: the language's round flag and name, 48 high.
class LanguageMenuItem : public VPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    LanguageMenuItem(const QString& code, QWidget* parent);

    const QString& code() const { return code_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString code_;
    VLabel* name_;
    KeyboardFocus keyboardFocus_{this};
};

// The landing page's language pill: a translucent pill with a thin border in the page's text colour
// showing the language icon, the current language's flag and name and a drop-down arrow. It opens a
// menu of "en" and "fr"; a choice switches the interface for this run (it is not saved).
class LanguageSelector : public VPressable {
    Q_OBJECT
public:
    explicit LanguageSelector(QWidget* parent = nullptr);

    // "English" / "Anglais" for "en", "French" / "Français" for "fr", "Unknown" for any other code.
    static QString languageName(const AppLocalizations& texts, const QString& code);
    // The country whose flag stands for a language; empty (a globe) for another language.
    static QString flagCountry(const QString& code);
    // The languages the menu offers, in its order.
    static const QStringList& offered();

    // The language shown: the window provider's current language.
    QString currentLanguage() const;

    // Opens the menu below the pill; the menu shown, or null.
    QWidget* openMenu();
    QWidget* menu() const { return menu_; }
    // What a menu entry does: switches the interface to `code` and closes the menu.
    void choose(const QString& code);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QHBoxLayout* row_;
    VCountryFlag* flag_ = nullptr;
    VLabel* name_;
    QPointer<QWidget> menu_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora
