/*
 * Stores the reference records that do not belong to a partner: countries, currencies, academic
 * programs and study fields, each from a constant table. The ids of countries and currencies are
 * also kept in the catalogue, under the country code and the currency name, because other records
 * refer to them. It has to run before orders are seeded, since their invoices look up USD there.
 */
#include "records/demo/demo_catalogue.h"
#include "records/record_store.h"

namespace velmora::standin::demo {

namespace {

// The code is the key of a row. The phone code cannot serve as one, as Canada and the United
// States both have 1.
struct CountryRow {
    const char* code;
    const char* english;
    const char* french;
    int phoneCode;
};

constexpr CountryRow kCountries[] = {
    {"BJ", "Benin", "Bénin", 229},
    {"BF", "Burkina Faso", "Burkina Faso", 226},
    {"CM", "Cameroon", "Cameroun", 237},
    {"CA", "Canada", "Canada", 1},
    {"CI", "Côte d'Ivoire", "Côte d'Ivoire", 225},
    {"FR", "France", "France", 33},
    {"DE", "Germany", "Allemagne", 49},
    {"GH", "Ghana", "Ghana", 233},
    {"KE", "Kenya", "Kenya", 254},
    {"MA", "Morocco", "Maroc", 212},
    {"NG", "Nigeria", "Nigéria", 234},
    {"RW", "Rwanda", "Rwanda", 250},
    {"SN", "Senegal", "Sénégal", 221},
    {"ZA", "South Africa", "Afrique du Sud", 27},
    {"TZ", "Tanzania", "Tanzanie", 255},
    {"TG", "Togo", "Togo", 228},
    {"UG", "Uganda", "Ouganda", 256},
    {"GB", "United Kingdom", "Royaume-Uni", 44},
    {"US", "United States", "États-Unis", 1},
};

// The position tells on which side of the amount the symbol stands. Decimals is the number of
// digits after the point: 0 for XOF, 2 for the others.
struct CurrencyRow {
    const char* name;
    const char* symbol;
    const char* position;
    int decimals;
};

constexpr CurrencyRow kCurrencies[] = {
    {"USD", "$", "before", 2},
    {"EUR", "€", "after", 2},
    {"XOF", "CFA", "after", 0},
    {"KES", "KSh", "before", 2},
    {"NGN", "₦", "before", 2},
};

// Serves both tables below. The slugs engineering and medicine occur in each of them, so a slug
// alone does not tell a program from a study field.
struct NamedRow {
    const char* slug;
    const char* english;
    const char* french;
};

constexpr NamedRow kPrograms[] = {
    {"bachelor", "Bachelor's degree", "Licence"},
    {"master", "Master's degree", "Master"},
    {"phd", "Doctorate (PhD)", "Doctorat"},
    {"mba", "MBA", "MBA"},
    {"medicine", "Doctor of Medicine", "Doctorat en médecine"},
    {"engineering", "Engineering degree", "Diplôme d'ingénieur"},
    {"postdoc", "Postdoctoral research", "Recherche postdoctorale"},
    // The catch-all for a field not listed.
    {"other", "Other", "Autre"},
};

constexpr NamedRow kStudyFields[] = {
    {"agriculture", "Agriculture", "Agriculture"},
    {"computer-science", "Computer science", "Informatique"},
    {"economics", "Economics", "Économie"},
    {"education", "Education", "Sciences de l'éducation"},
    {"engineering", "Engineering", "Ingénierie"},
    {"environment", "Environmental science", "Sciences de l'environnement"},
    {"law", "Law", "Droit"},
    {"medicine", "Medicine and health", "Médecine et santé"},
    {"social-sciences", "Social sciences", "Sciences sociales"},
};

} // namespace

void seedReference(RecordStore& store, Catalogue& catalogue)
{
    // Assigning through the index adds the entry or replaces it. A code listed twice would create
    // two records, with only the later id left in the catalogue.
    for (const auto& country : kCountries) {
        catalogue.countries[country.code] = store.create(
            "res.country",
            {{"name", translatedText(country.english, country.french)}, {"code", country.code}, {"phone_code", country.phoneCode}});
    }
    // Unlike the other names here, a currency's name is its code and is stored as plain text
    // without a translation.
    for (const auto& currency : kCurrencies) {
        catalogue.currencies[currency.name] = store.create("res.currency", {{"name", currency.name},
                                                                            {"symbol", currency.symbol},
                                                                            {"position", currency.position},
                                                                            {"decimal_places", currency.decimals}});
    }
    // Programs and study fields leave no id in the catalogue, so later seeding code cannot look
    // them up there.
    for (const auto& program : kPrograms) {
        store.create("academic.program", {{"name", translatedText(program.english, program.french)}, {"slug", program.slug}});
    }
    for (const auto& field : kStudyFields) {
        store.create("academic.study_field", {{"name", translatedText(field.english, field.french)}});
    }
}

} // namespace velmora::standin::demo
