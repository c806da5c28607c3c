#pragma once

#include "core/common/enums/agent_types.h"
#include "core/common/entity/user.h"
#include "core/theme/theme_color.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class AppUserCubit;
class VLabel;
class VTapArea;

// The home tab: the greeting, the three cards that open the assistant with a chosen agent, and the
// ask entry that opens a plain assistant conversation. It follows the signed-in user.
class HomeContent : public QWidget {
    Q_OBJECT
public:
    struct ActionCard {
        QString title;
        QString subtitle;
        QString icon;
        ThemeColor color;
        ThemeColor textColor;
        AgentTypes selectedAgentType;
        // The title's tone of the card's colour, which reads on the card.
        ThemeColor titleColor;
    };

    explicit HomeContent(std::shared_ptr<AppUserCubit> users, QWidget* parent = nullptr);

    // The greeting's name: no spaces, a first capital (all capitals below two characters).
    static QString formatUsername(const QString& name);
    // "Hi", whatever the time of day.
    static QString getTimeOfDayGreeting(const QWidget* context);
    static std::vector<ActionCard> actionCards(const QWidget* context);

    QString greetingShown() const;
    const std::vector<VTapArea*>& cards() const { return cards_; }
    VTapArea* askEntry() const { return askEntry_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void openAssistant(AgentTypes agent);

    std::shared_ptr<AppUserCubit> users_;
    std::optional<User> user_;
    bool wide_ = false;
    QWidget* content_ = nullptr;
    VLabel* greeting_ = nullptr;
    VLabel* name_ = nullptr;
    std::vector<VTapArea*> cards_;
    VTapArea* askEntry_ = nullptr;
};

} // namespace velmora
