#pragma once

#include "features/auth/presentation/pages/account_page_services.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AppConfig;
class AuthBloc;
class Clock;
class LandingIllustration;
class LandingSlogan;
class LanguageSelector;

// How the wide landing layout divides a body `width` wide in a window `windowWidth` wide.
struct LandingGeometry {
    qreal contentMin;
    qreal contentMax;
    qreal leftMax;
    qreal illustrationMax;
    int marginX;
    int marginY;

    static LandingGeometry of(qreal width, qreal windowWidth);
};

// "/", where every signed-out person lands: the product's name, the typed slogan, the flying
// illustration, the language pill, and the ways in (Google, or e-mail on the sign-in page) with the
// consent sentence. Below 800 wide the ways in stand under the illustration. A Google failure shows
// as an error toast; the back action asks to confirm leaving the application.
class GetStartedPage : public QWidget {
    Q_OBJECT
public:
    // `clock` drives the slogan and the illustration (the system clock when none).
    GetStartedPage(std::shared_ptr<AuthBloc> bloc, AccountPageServices services,
                   std::shared_ptr<const Clock> clock = nullptr, QWidget* parent = nullptr);

    // The views of the layout shown now; null before the page is first shown.
    LandingSlogan* slogan() const;
    LandingIllustration* illustration() const;
    LanguageSelector* languageSelector() const;

private:
    QWidget* buildMobileLayout();
    QWidget* buildDesktopLayout();
    QWidget* buildWelcomeMessage(QWidget* parent);
    QWidget* buildSignupContent(QWidget* parent);

    std::shared_ptr<AuthBloc> bloc_;
    // For the consent sentence of each layout made.
    std::shared_ptr<const AppConfig> config_;
    std::shared_ptr<const Clock> clock_;
};

} // namespace velmora
