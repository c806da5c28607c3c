#pragma once

#include "core/utils/phone_numbers.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QListView;

namespace velmora {

class VLabel;
class VTextFormField;

// The countries of the phone number library, named and ordered in a language ("en", "fr"),
// narrowed by a search text.
class PhoneCountryListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PhoneCountryListModel(const QString& language = QStringLiteral("en"), QObject* parent = nullptr);

    // Keeps the countries whose name in the language or code contains the text (any case, accents ignored) or whose
    // dialling code starts with its digits ("+23", "237"); an empty text keeps them all.
    void setFilter(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const helpers::PhoneCountry& countryAt(int row) const { return shown_.at(row); }
    // The row of a region code among those shown, or -1.
    int rowOf(const QString& regionCode) const;

private:
    std::vector<helpers::PhoneCountry> all_;
    std::vector<helpers::PhoneCountry> shown_;
};

// The country choice of the phone field: a search field over the list of countries, each with its
// flag, name and dialling code. A click, or Enter on the current row, closes its presenter with the
// chosen region code. The arrow keys move through the list from the search field.
class VCountryPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 48;

    // The countries are named in `language`, the window's.
    VCountryPicker(const QString& selected, const QString& language, QWidget* parent = nullptr);

    VTextFormField* search() const { return search_; }
    QListView* list() const { return list_; }
    PhoneCountryListModel& countries() const { return *model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void choose(int row);
    void filter(const QString& text);
    void retranslate();

    PhoneCountryListModel* model_;
    VTextFormField* search_;
    QListView* list_;
    VLabel* empty_;
    QString selected_;
};

// Opens the country choice over the window of `context`; the chosen region code, none when closed
// without a choice.
QCoro::Task<std::optional<QString>> showCountryPicker(QWidget* context, QString selected);

} // namespace velmora
