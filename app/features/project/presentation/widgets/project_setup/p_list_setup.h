#pragma once

#include "features/project/presentation/widgets/project_setup/project_field_changed.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace velmora {

class AppAskAiCubit;
class ProjectTexts;
class SetupStepFrame;
class VAskAI;
class VForm;
class VIconButton;
class VTextButton;
class VTextFormField;

// What tells the questions step from the objectives step.
struct PListSetupTexts {
    // The key the list is reported under.
    QString key;
    std::function<QString(const ProjectTexts&)> heading;
    std::function<QString(const ProjectTexts&)> hint;
    // A row's label and its remove button's name, by its place from 1.
    std::function<QString(const ProjectTexts&, int)> rowLabel;
    std::function<QString(const ProjectTexts&, int)> removeRow;
    std::function<QString(const ProjectTexts&)> addRow;
    // The invitation above the assistant's button.
    std::function<QString(const ProjectTexts&)> askAi;
};

// A setup step that edits a short list of texts, one field per row (at least 10 characters each):
// the add button up to five rows, a remove button on the last row from two rows on, and below fewer
// than five rows the assistant's box, whose sheet lists its suggestions to take with a click. It
// starts from a copy of the given list (one empty row when that is empty, reported at once) and keeps
// its own from then on; every change reports the whole list, by value.
class PListSetup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMostRows = 5;
    static constexpr int kMinItemLength = 10;

    PListSetup(PListSetupTexts texts, QString instruction, const QStringList& initial, ProjectFieldChanged onFieldChanged,
               AppAskAiCubit& askAi, QWidget* parent = nullptr);

    const QStringList& items() const { return items_; }

    void addRow();
    void removeRow(int index);
    // A suggestion into the list: into the first row while that holds no character at all, else a row
    // of its own, whatever the number of rows.
    void take(const QString& suggestion);

    int rowCount() const { return int(rows_.size()); }
    VTextFormField* field(int row) const { return rows_.at(row).field; }
    VIconButton* removeButton(int row) const { return rows_.at(row).remove; }
    VTextButton* addButton() const { return add_; }
    VAskAI* askAi() const { return askAi_; }
    VForm* form() const { return form_; }

protected:
    void setInstruction(QString instruction);

private:
    struct Row {
        QWidget* box;
        VTextFormField* field;
        VIconButton* remove;
    };

    void appendRow(const QString& text);
    int indexOf(const QWidget* box) const;
    void edited(int row, const QString& text);
    void showRows();
    void retranslate();
    void report();

    PListSetupTexts texts_;
    ProjectFieldChanged onFieldChanged_;
    QStringList items_;
    std::vector<Row> rows_;
    SetupStepFrame* frame_;
    VForm* form_;
    VTextButton* add_;
    VAskAI* askAi_;
};

} // namespace velmora
