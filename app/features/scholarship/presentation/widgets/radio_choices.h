#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

class VIcon;
class VLabel;
class VTapArea;

// A column of radio rows, one per value: the radio mark and the label, the selected row's mark
// filled in the primary colour. Each row is a checkable button (Tab reaches it, Enter and Space
// choose it) named by its label. Choosing a row selects it and reports its value; what is selected
// otherwise is what the owner says.
class RadioChoices : public QWidget {
    Q_OBJECT
public:
    RadioChoices(std::vector<QString> values, std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);

    // The rows' labels, in the order of the values.
    void setLabels(const QStringList& labels);
    // The row of that value, none for none.
    void setSelected(const std::optional<QString>& value);
    const std::optional<QString>& selected() const { return selected_; }

    VTapArea* row(int index) const { return rows_.at(index).area; }
    int count() const { return int(rows_.size()); }
    // The row whose label is `label`; null when none.
    VTapArea* rowLabelled(const QString& label) const;

private:
    struct Row {
        QString value;
        VTapArea* area;
        VIcon* mark;
        VLabel* label;
    };

    void choose(const QString& value);

    std::vector<Row> rows_;
    std::function<void(const QString&)> onChosen_;
    std::optional<QString> selected_;
};

} // namespace velmora
