#pragma once

#include "core/common/entity/country.h"
#include "features/scholarship/presentation/pages/scholarship_wizard_form.h"

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <vector>

class QScrollArea;
class QStackedWidget;

namespace velmora {

class FlowLayout;
class SelectedCountryChip;
class SingleShotTimer;
class VIcon;
class VLabel;
class VLoader;
class VTapArea;

// The fourth step: the countries the person wishes to study in. A header counts the chosen ones and
// folds or unfolds their chips (flag, name, remove) with a cross-fade; below, after a short wait
// (or while the countries load) a spinner, then a chip for every other country, in the server's
// order. Choosing a chip moves it up to the end of the chosen ones, removing one moves it back, and
// every change stores the chosen ids in the order they were chosen.
class ScholCountryPreference final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReadyDelay{500};
    static constexpr int kFoldMs = 300;

    // `readyTimer` (taken) times the wait before the chips; a real one when null.
    ScholCountryPreference(ScholarshipFieldChanged onChanged, SingleShotTimer* readyTimer = nullptr,
                           QWidget* parent = nullptr);

    // The step comes into view: the countries of the list whose ids are stored are the chosen ones,
    // in the list's order, and the other countries wait again.
    void enter(const std::vector<Country>& countries, const std::vector<qint64>& storedIds, bool loading);
    // A new list, or the holder started or ended a read, while the step is shown; the choice stays.
    void setCountries(const std::vector<Country>& countries, bool loading);

    const std::vector<Country>& selected() const { return selected_; }
    bool isExpanded() const { return expanded_; }
    bool isReady() const { return ready_; }

    VTapArea* header() const { return header_; }
    VLabel* countLabel() const { return count_; }
    QWidget* selectedBox() const { return selectedBox_; }
    std::vector<SelectedCountryChip*> selectedChips() const;
    std::vector<VTapArea*> choiceChips() const;
    // The spinner shown before the chips.
    VLoader* loader() const { return loader_; }
    QVariantAnimation& foldAnimation() { return fold_; }

private:
    void becomeReady();
    void toggleExpanded();
    void choose(const Country& country);
    void remove(qint64 id);
    void updateSelectedCountryIds();
    void showChoices();
    void rebuildSelected();
    void rebuildChoices();
    void retranslate();

    ScholarshipFieldChanged onChanged_;
    SingleShotTimer* readyTimer_;
    std::vector<Country> countries_;
    std::vector<Country> selected_;
    bool expanded_ = true;
    bool ready_ = false;
    bool loading_ = false;

    VLabel* title_;
    VLabel* text_;
    VTapArea* header_;
    VLabel* count_;
    VIcon* foldMark_;
    QWidget* selectedBox_;
    FlowLayout* selectedFlow_;
    QVariantAnimation fold_;
    QStackedWidget* below_;
    VLoader* loader_;
    QScrollArea* choicesScroll_;
    QWidget* choicesBox_;
    FlowLayout* choicesFlow_;
};

} // namespace velmora
