#pragma once

#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/v_pressable.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>
#include <vector>

namespace velmora {

class AppLocalizations;
class StepHeading;
class VClampedText;
class VIcon;
class VLabel;

// One researcher path offered by the wizard.
struct ResearcherType {
    QString slug;
    QString title;
    QString description;
};

// A researcher path as a card: its icon, title, description and a round selection mark. The
// selected card has a primary border and a soft shadow; the change animates.
class ResearcherCard : public VPressable {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit ResearcherCard(const ResearcherType& type, QWidget* parent = nullptr);

    // The icon of a slug: a mortarboard, a head with thoughts, a briefcase, a person, else a flask.
    static QString iconFor(const QString& slug);

    const QString& slug() const { return slug_; }
    void setTexts(const QString& title, const QString& description);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QVariantAnimation& selection() { return selection_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF cardRect() const;

    QString slug_;
    VLabel* title_;
    VClampedText* description_;
    bool selected_ = false;
    // 0 unselected, 1 selected.
    QVariantAnimation selection_;
    KeyboardFocus keyboardFocus_{this};
};

// The wizard's researcher step: one card per path. The selection starts from the form's value when
// the step is made and then follows only the person's taps, each reported through `onChanged`.
class PathSelection : public QWidget {
    Q_OBJECT
public:
    PathSelection(std::optional<QString> researcherType, ProfileChanged onChanged, QWidget* parent = nullptr);

    // The two paths the wizard offers: a student, and an academic or professional.
    static std::vector<ResearcherType> researcherTypes(const AppLocalizations& texts);

    const std::optional<QString>& selectedSlug() const { return selectedSlug_; }
    const std::vector<ResearcherCard*>& cards() const { return cards_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void selectResearcher(const QString& slug);
    void retranslate();

    std::optional<QString> selectedSlug_;
    ProfileChanged onChanged_;
    StepHeading* heading_;
    std::vector<ResearcherCard*> cards_;
};

} // namespace velmora
