#pragma once

#include "core/common/entity/user.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class AppLocalizations;
class AppRouter;
class AppUserCubit;
class ImageLoader;
class VLabel;
class VUserAvatar;

// The researcher type as the drawer shows it (before it is put in capitals): the known types in the
// current language, any other with its "_" as spaces, "Unknown" without one. Compared in lower case.
QString getResearcherType(const std::optional<QString>& type, const AppLocalizations& texts);

// The drawer of narrow windows: the signed-in person (avatar, preferred name, researcher type), then
// the quick links, the resources and at the bottom the settings and sign-out. A press on a row
// closes the drawer, and the row's action runs a moment later (it is dropped when the drawer's
// owner is gone by then).
class VSidenav : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        // The server's address, for the avatar's picture.
        QString serverAddress;
        // Loads the avatar's picture.
        std::shared_ptr<ImageLoader> images;
        // The router the rows navigate with.
        std::function<AppRouter*()> router;
        // The pause between closing the drawer and the row's action.
        std::chrono::milliseconds actionDelay{200};
    };

    VSidenav(Dependencies dependencies, bool socketConnected, QWidget* parent = nullptr);

    VUserAvatar* avatar() const { return avatar_; }
    QString nameShown() const;
    QString researcherTypeShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLinks();
    void showUser(const User& user);
    void addSection(const QString& title);
    void addRow(const QString& icon, const QString& label, std::function<void(AppRouter&)> action);

    Dependencies dependencies_;
    VUserAvatar* avatar_;
    VLabel* name_;
    VLabel* type_;
    std::optional<User> user_;
    bool linksBuilt_ = false;
    QVBoxLayout* column_;
};

} // namespace velmora
