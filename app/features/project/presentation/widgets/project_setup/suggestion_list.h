#pragma once

#include "features/project/presentation/widgets/project_setup/setup_card.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class VIcon;
class VLabel;

// One suggestion of the assistant: its text, as plain text, and a mark at the end. A suggestion
// already in the list is drawn taken (muted, on another tone, a grey check) and cannot be chosen;
// another shows a green plus and is taken with a click, Enter or Space.
class SuggestionCard : public SetupCard {
    Q_OBJECT
public:
    explicit SuggestionCard(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setTaken(bool taken);
    bool isTaken() const { return taken_; }
    VLabel* label() const { return label_; }
    // The mark shown: a green plus, or a grey check once taken.
    VIcon* mark() const { return taken_ ? takenMark_ : takeMark_; }

private:
    QString text_;
    bool taken_ = false;
    VLabel* label_;
    VIcon* takeMark_;
    VIcon* takenMark_;
};

struct SuggestionListOptions {
    // Whether the step's list holds this very text.
    std::function<bool(const QString&)> isTaken;
    // Puts the text into the step's list.
    std::function<void(const QString&)> take;
};

// The reply view of a setup step's assistant sheet: one card per suggestion, in order. A card taken
// turns taken at once, and the others are looked at again (a reply may hold one text twice); the
// sheet stays open for the next.
class SuggestionList : public QWidget {
    Q_OBJECT
public:
    SuggestionList(const QStringList& suggestions, SuggestionListOptions options, QWidget* parent = nullptr);

    const std::vector<SuggestionCard*>& cards() const { return cards_; }

    // Wide enough for a suggestion to read on a line or two in the sheet's dialog.
    QSize sizeHint() const override;

private:
    void refresh();

    SuggestionListOptions options_;
    std::vector<SuggestionCard*> cards_;
};

} // namespace velmora
