/*
 * Fills the record store with the services on sale and the payment methods that can pay for them,
 * and notes the new ids in the shared catalogue. seedCommerce runs the two halves one after the
 * other. Both create a parent record first and then hand its id to the records that depend on it:
 * a product template to its variants, a generic method such as card to its brands. The payment
 * half also reads country and currency ids from the catalogue, so those must be in place before
 * seedCommerce is called.
 */
#include "records/demo/demo_catalogue.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"

namespace velmora::standin::demo {

namespace {

// One option of a service, stored as a product.product record of its own. The table fills the
// fields by position, so inserting a field in the middle shifts the values of every row.
struct Variant {
    Json name;
    double price;
    Json description;
};

// A service and its options. serviceType is both stored in the record and used as the key in
// catalogue.products, so it has to be unique: a repeated value would replace the id of the earlier
// row.
struct Product {
    const char* serviceType;
    Json name;
    Json description;
    const char* pricing;
    double listPrice;
    // Applies to the template itself; for the variants only its ratio to listPrice counts.
    double dynamicPrice;
    QColor colour;
    std::vector<Variant> variants;
};

// The table gives variants a list price only. Their dynamic price is worked out from the parent's
// two prices, so a discount is changed in one place.
void seedProducts(RecordStore& store, Catalogue& catalogue)
{
    // The first variant of each row repeats the row's listPrice, which makes its derived dynamic
    // price equal to the template's, apart from rounding. Change the two figures together to keep
    // that match.
    const std::vector<Product> products = {
        {"research_points", translatedText("Research points", "Points de recherche"),
         translatedText("Points that pay for the assistant's reports and paper searches.",
                    "Des points qui paient les rapports de l'assistant et la recherche d'articles."),
         "fixed", 20.0, 20.0, QColor(0xFF, 0xB3, 0x00),
         {{translatedText("Points package", "Forfait de points"), 20.0, translatedText("Credited at once.", "Crédités immédiatement.")}}},
        {"proofreading", translatedText("Proofreading", "Relecture"),
         translatedText("Language and style corrected by an academic editor.",
                    "Langue et style corrigés par un correcteur universitaire."),
         "per_word", 0.02, 0.015, QColor(0x3949AB),
         {{translatedText("Standard (5 days)", "Standard (5 jours)"), 0.02, translatedText("Returned within five days.", "Rendu sous cinq jours.")},
          {translatedText("Express (48 hours)", "Express (48 heures)"), 0.035, translatedText("Returned within two days.", "Rendu sous deux jours.")}}},
        {"translation", translatedText("Academic translation", "Traduction académique"),
         translatedText("English and French translation by subject specialists.",
                    "Traduction anglais-français par des spécialistes du domaine."),
         "per_word", 0.08, 0.07, QColor(0x00897B),
         {{translatedText("English to French", "Anglais vers français"), 0.08, translatedText("Native French translators.", "Traducteurs francophones natifs.")},
          {translatedText("French to English", "Français vers anglais"), 0.08, translatedText("Native English translators.", "Traducteurs anglophones natifs.")}}},
        {"data_analysis", translatedText("Data analysis", "Analyse de données"),
         translatedText("Your dataset analysed and reported with tables and figures.",
                    "Votre jeu de données analysé, avec tableaux et figures."),
         "fixed", 150.0, 120.0, QColor(0x43A047),
         {{translatedText("Descriptive statistics", "Statistiques descriptives"), 150.0, translatedText("Summaries, tables and charts.", "Résumés, tableaux et graphiques.")},
          {translatedText("Inferential statistics", "Statistiques inférentielles"), 250.0, translatedText("Tests and regression models.", "Tests et modèles de régression.")}}},
        {"coaching", translatedText("Thesis coaching", "Accompagnement de thèse"),
         translatedText("Monthly sessions with an experienced supervisor.", "Des séances mensuelles avec un encadrant expérimenté."),
         "fixed", 200.0, 200.0, QColor(0x8E24AA),
         {{translatedText("Monthly plan", "Forfait mensuel"), 200.0, translatedText("Four one-hour sessions.", "Quatre séances d'une heure.")}}},
        {"plagiarism_check", translatedText("Plagiarism check", "Détection de plagiat"),
         translatedText("A similarity report for your document.", "Un rapport de similarité pour votre document."),
         "fixed", 15.0, 12.0, QColor(0xE53935),
         {{translatedText("Single document", "Document unique"), 15.0, translatedText("One report.", "Un rapport.")}}},
    };
    int sequence = 0;
    for (const auto& product : products) {
        // The template has to exist before its variants, because they store its id in
        // product_tmpl_id. The sequence is raised before use, so templates are numbered from 1 in
        // table order.
        const RecordId id = store.create("product.template",
                                         {{"name", product.name},
                                          {"description_sale", product.description},
                                          {"description_ecommerce", false},
                                          {"type", "service"},
                                          {"service_type", product.serviceType},
                                          {"list_price", product.listPrice},
                                          {"pricing_method", product.pricing},
                                          {"dynamic_price", product.dynamicPrice},
                                          {"image_1920", picture(product.colour.lighter(140), product.colour, 96, 96)},
                                          {"sequence", ++sequence}});
        catalogue.products[product.serviceType] = id;
        // The parent's discount as a factor. Proofreading has 0.015 / 0.02 = 0.75, so its express
        // variant at 0.035 gets a dynamic price of 0.02625. A list price of zero would divide by
        // zero, so it falls back to 1.0 and leaves variant prices unchanged.
        const double share = product.listPrice > 0 ? product.dynamicPrice / product.listPrice : 1.0;
        for (const auto& variant : product.variants) {
            store.create("product.product", {{"product_tmpl_id", id},
                                             {"variant_name", variant.name},
                                             {"lst_price", variant.price},
                                             {"dynamic_price", variant.price * share},
                                             {"variant_description", variant.description}});
        }
    }
}

// Creates each generic method before its brands, since a brand record carries the id of its
// generic method.
void seedPaymentMethods(RecordStore& store, Catalogue& catalogue)
{
    // Turns country codes into the array of record ids that the payment record stores. Every code
    // used below must already be a key in catalogue.countries.
    const auto countries = [&](std::initializer_list<const char*> codes) {
        Json ids = Json::array();
        for (const char* code : codes) {
            ids.push_back(catalogue.countries.at(code));
        }
        return ids;
    };
    const auto currencies = [&](std::initializer_list<const char*> names) {
        Json ids = Json::array();
        for (const char* name : names) {
            ids.push_back(catalogue.currencies.at(name));
        }
        return ids;
    };
    int sequence = 0;
    // Creates one method and returns its id, which the calls for card and mobile money keep for
    // their brands. Pass false as primary for a method that stands on its own, or the parent's id
    // for a brand; is_primary is derived from that, because an id held as a JSON number never
    // equals the boolean false.
    const auto method = [&](const char* name, const char* code, Json primary, bool tokenization, const char* refund,
                            Json countryIds, Json currencyIds, QColor colour) {
        const RecordId id = store.create("payment.method", {{"name", name},
                                                            {"sequence", ++sequence},
                                                            {"code", code},
                                                            {"primary_payment_method_id", primary},
                                                            {"is_primary", primary == false},
                                                            {"image_payment_form", picture(colour.lighter(130), colour, 64, 40)},
                                                            {"support_tokenization", tokenization},
                                                            {"support_refund", refund},
                                                            {"supported_country_ids", std::move(countryIds)},
                                                            {"supported_currency_ids", std::move(currencyIds)}});
        catalogue.paymentMethods[code] = id;
        return id;
    };
    // Shared by card and its two brands. It is not the full set of countries in use here: UG and
    // TZ appear only in mobile money lists.
    const Json everywhere = countries({"CM", "CI", "FR", "GH", "KE", "NG", "SN", "GB", "US"});
    const RecordId card = method("Card", "card", false, true, "partial", everywhere, currencies({"USD", "EUR", "XOF", "KES", "NGN"}),
                                 QColor(0x1565C0));
    method("Visa", "visa", card, true, "partial", everywhere, currencies({"USD", "EUR", "XOF", "KES", "NGN"}), QColor(0x1A237E));
    method("Mastercard", "mastercard", card, true, "partial", everywhere, currencies({"USD", "EUR", "XOF", "KES", "NGN"}),
           QColor(0xE65100));
    const RecordId mobile = method("Mobile money", "mobile_money", false, false, "none",
                                   countries({"CM", "CI", "GH", "KE", "SN", "UG"}), currencies({"XOF", "KES"}), QColor(0xF9A825));
    method("MTN MoMo", "mtn_momo", mobile, false, "none", countries({"CM", "CI", "GH", "UG"}), currencies({"XOF"}), QColor(0xFFD600));
    method("Orange Money", "orange_money", mobile, false, "none", countries({"CM", "CI", "SN"}), currencies({"XOF"}),
           QColor(0xFF6F00));
    method("M-Pesa", "mpesa", mobile, false, "none", countries({"KE", "TZ"}), currencies({"KES"}), QColor(0x2E7D32));
    method("Bank transfer", "bank_transfer", false, false, "full_only", countries({"FR", "GB", "US", "NG"}),
           currencies({"USD", "EUR", "NGN"}), QColor(0x546E7A));
}

} // namespace

void seedCommerce(RecordStore& store, Catalogue& catalogue)
{
    // Neither step reads what the other creates, so their order only decides which records reach
    // the store first.
    seedProducts(store, catalogue);
    seedPaymentMethods(store, catalogue);
}

} // namespace velmora::standin::demo
