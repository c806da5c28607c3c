/*
 * Drives a phone number field inside a form as a user would: digits go into its editor, a country
 * is picked in the overlay its button opens, and the outcome is read back as error text, region
 * and E.164 number. Each test of the field calls showField first; type and openPicker then act on
 * the field it stored. The tests of the country list build its model directly and need no window.
 */
#include "core/common/widgets/v_country_picker.h"
#include "core/common/widgets/v_phone_field.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/modals/presenter_overlay.h"

#include "async.h"
#include "themed_window.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// Refuses only absent or empty text, and nullopt means no error. The "Invalid Mobile Number" texts
// expected below therefore come from the field's own check.
std::optional<QString> required(const AppLocalizations&, const std::optional<QString>& text)
{
    if (!text || text->isEmpty()) {
        return QStringLiteral("required");
    }
    return std::nullopt;
}

class PhoneFieldTest : public ::testing::Test {
protected:
    VPhoneField* showField(const QString& language = QStringLiteral("en"))
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language);
        auto* form = window->add(new VForm);
        auto* column = new QVBoxLayout(form);
        field = new VPhoneField({.validator = required, .onChanged = [this] { ++changes; }}, form);
        column->addWidget(field);
        EXPECT_TRUE(window->showReady());
        return field;
    }

    void type(const QString& text)
    {
        auto* editor = qobject_cast<QLineEdit*>(field->input()->editor());
        // Clears by selecting and pressing Backspace, so emptying is an edit like any other. With
        // an empty text no further key is sent, and that edit alone must bring up "required".
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

    // Returns null if no overlay opened within the wait, so callers assert on it before use. With
    // several open, the last in the list is taken.
    PresenterOverlay* openPicker()
    {
        QTest::mouseClick(field->countryButton(), Qt::LeftButton);
        PresenterOverlay* overlay = nullptr;
        test::waitUntil([&] {
            const auto open = PresenterOverlay::openOver(window.get());
            overlay = open.isEmpty() ? nullptr : open.back();
            return overlay != nullptr;
        });
        if (overlay) {
            overlay->settle();
        }
        return overlay;
    }

    std::unique_ptr<ThemedWindow> window;
    VPhoneField* field = nullptr;
    int changes = 0;
};

TEST_F(PhoneFieldTest, AStoredNumberShowsItsOwnCountryAndOneThatDoesNotParseStaysAsStored)
{
    struct Case {
        QString stored;
        QString region;
        QString digits;
    };
    // One field takes the cases in turn, so the third also shows that the region goes back to CM
    // after the French number. That number has no country code and is kept whole, leading 0
    // included, while the parsed ones lose prefix and spaces.
    const std::vector<Case> cases = {
        {"+237 6 71 23 45 67", "CM", "671234567"},
        {"+33 6 12 34 56 78", "FR", "612345678"},
        {"0612345678", "CM", "0612345678"},
        {"", "CM", ""},
    };
    showField();
    for (const Case& item : cases) {
        field->setNumber(item.stored);
        EXPECT_EQ(field->regionCode(), item.region) << item.stored.toStdString();
        EXPECT_EQ(field->nationalNumber(), item.digits) << item.stored.toStdString();
        EXPECT_FALSE(field->errorText()) << "a shown number is not checked before it is touched";
    }
}

TEST_F(PhoneFieldTest, TypedDigitsAreCheckedAsTheyComeAgainstTheChosenCountry)
{
    struct Case {
        QString typed;
        std::optional<QString> error;
        std::optional<QString> e164;
    };
    // The E.164 form exists only while the digits are valid: 671234567 under +237 gives
    // +237671234567, and clearing the field takes it away again. Letters count as text, so "abc"
    // passes the required check and fails as a number.
    const std::vector<Case> cases = {
        {"6712", "Invalid Mobile Number", std::nullopt},
        {"671234567", std::nullopt, "+237671234567"},
        {"", "required", std::nullopt},
        {"abc", "Invalid Mobile Number", std::nullopt},
    };
    showField();
    for (const Case& item : cases) {
        type(item.typed);
        EXPECT_EQ(field->errorText(), item.error) << item.typed.toStdString();
        EXPECT_EQ(field->e164(), item.e164) << item.typed.toStdString();
    }
    EXPECT_GT(changes, 0);
}

TEST_F(PhoneFieldTest, TheCountryIsChosenFromASearchableListWithTheKeyboard)
{
    showField();
    // A French mobile number without its prefix: wrong for Cameroon, right once the country
    // changes.
    type("612345678");
    EXPECT_EQ(field->errorText(), "Invalid Mobile Number");

    PresenterOverlay* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    auto* countries = picker->findChild<VCountryPicker*>();
    ASSERT_NE(countries, nullptr);
    EXPECT_EQ(countries->search()->editor()->accessibleName(), "Search country");
    QTest::keyClicks(countries->search()->editor(), "franc");
    ASSERT_GE(countries->countries().rowCount(), 1);
    EXPECT_EQ(countries->countries().countryAt(0).code, "FR");
    // Return is pressed in the search box without moving into the list, and the first match is
    // chosen. Hence the check just before that France comes first.
    QTest::keyClick(countries->search()->editor(), Qt::Key_Return);

    // Only the country changes; the digits typed earlier stay, so the result is +33 followed by
    // the same 612345678.
    ASSERT_TRUE(test::waitUntil([&] { return field->regionCode() == "FR"; }));
    EXPECT_FALSE(field->errorText()) << "the digits are checked again for the new country";
    EXPECT_EQ(field->e164(), "+33612345678");
}

TEST_F(PhoneFieldTest, TheSearchFindsCountriesByNameCodeOrDiallingCode)
{
    struct Case {
        QString search;
        QString first;
    };
    const std::vector<Case> cases = {
        {"cameroon", "CM"}, {"+237", "CM"}, {"237", "CM"}, {"réunion", "RE"}, {"GB", "GB"},
    };
    PhoneCountryListModel model;
    // Taken before any filter, to show at the end that an empty filter brings back the whole list.
    const int all = model.rowCount();
    for (const Case& item : cases) {
        model.setFilter(item.search);
        ASSERT_GE(model.rowCount(), 1) << item.search.toStdString();
        EXPECT_EQ(model.countryAt(0).code, item.first) << item.search.toStdString();
    }
    model.setFilter("no such place");
    EXPECT_EQ(model.rowCount(), 0);
    model.setFilter("");
    EXPECT_EQ(model.rowCount(), all);
}

TEST_F(PhoneFieldTest, CountriesAreNamedOrderedAndFoundInTheLanguage)
{
    PhoneCountryListModel french(QStringLiteral("fr"));
    PhoneCountryListModel english(QStringLiteral("en"));
    // The same pair changes places between the languages. Ordering by code would put DZ before ZA
    // in both and fail the French half.
    EXPECT_LT(french.rowOf("ZA"), french.rowOf("DZ")) << "Afrique du Sud before Algérie";
    EXPECT_GT(english.rowOf("ZA"), english.rowOf("DZ")) << "South Africa after Algeria";
    EXPECT_EQ(french.countryAt(french.rowOf("CM")).name, "Cameroun");
    EXPECT_EQ(french.data(french.index(french.rowOf("CM"))).toString(), "Cameroun +237");
    french.setFilter("allemagne");
    ASSERT_EQ(french.rowCount(), 1);
    EXPECT_EQ(french.countryAt(0).code, "DE");
}

TEST_F(PhoneFieldTest, ClosingThePickerWithoutAChoiceKeepsTheCountry)
{
    showField("fr");
    EXPECT_TRUE(field->countryButton()->accessibleName().contains("Cameroun")) << "named in the page's language";
    PresenterOverlay* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    QTest::keyClick(picker, Qt::Key_Escape);
    // Waits until the overlay is really gone, so a choice made while closing would show in the
    // region read next.
    ASSERT_TRUE(test::waitUntil([&] { return PresenterOverlay::openOver(window.get()).isEmpty(); }));
    EXPECT_EQ(field->regionCode(), "CM");
}

} // namespace
} // namespace velmora
