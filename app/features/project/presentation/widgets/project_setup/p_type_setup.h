#pragma once

#include "features/project/presentation/widgets/project_setup/project_field_changed.h"
#include "features/project/presentation/widgets/project_setup/project_types.h"
#include "features/project/presentation/widgets/project_setup/setup_card.h"

#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace velmora {

class SetupStepFrame;
class VIcon;
class VInfoCard;
class VLabel;

// One project type as a card: the title filling the row; when chosen a tinted fill, a 2-pixel
// primary edge, the title semi-bold and a check at the end.
class ProjectTypeCard : public SetupCard {
    Q_OBJECT
public:
    explicit ProjectTypeCard(QWidget* parent = nullptr);

    void setEntry(const ProjectTypeEntry& entry);
    const QString& slug() const { return slug_; }
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    VLabel* title() const { return title_; }
    VIcon* check() const { return check_; }

private:
    void updateName();

    QString slug_;
    bool chosen_ = false;
    VLabel* title_;
    VIcon* check_;
};

// The wizard's type step: the heading, the warning that the type stays, and one card per type. It
// holds no choice of its own: the chosen card is the one whose slug is `type`, as the host last set
// it; a click reports "type" with the card's slug, the chosen card's too.
class PTypeSetup : public QWidget {
    Q_OBJECT
public:
    PTypeSetup(std::optional<QString> type, std::vector<ProjectTypeEntry> types, ProjectFieldChanged onFieldChanged,
               QWidget* parent = nullptr);

    void setType(std::optional<QString> type);
    // The entries in the host's language; cards of the same slugs keep their place and focus.
    void setTypes(std::vector<ProjectTypeEntry> types);

    const std::vector<ProjectTypeCard*>& cards() const { return cards_; }
    SetupStepFrame* frame() const { return frame_; }

private:
    void showChosen();

    std::optional<QString> type_;
    ProjectFieldChanged onFieldChanged_;
    SetupStepFrame* frame_;
    VInfoCard* info_;
    QVBoxLayout* cardColumn_;
    std::vector<ProjectTypeCard*> cards_;
};

} // namespace velmora
