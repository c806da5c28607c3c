/*
 * Stores what the assistant offers: agents, language models, plans with their features, and server
 * settings. The rows come from tables inside the functions, and their order gives agents and
 * models their sequence numbers. Ids of models and plans go into the shared catalogue, under
 * technical name and slug, for the seeding that follows. Nothing here checks for existing records;
 * seedDemoCatalogue does so before it calls.
 */
#include "records/demo/demo_catalogue.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"

namespace velmora::standin::demo {

namespace {

void seedAgents(RecordStore& store)
{
    struct Agent {
        const char* slug;
        Json name;
        Json description;
    };
    // Names and descriptions carry English first and French second. The order of the rows is the
    // stored sequence, starting at 1.
    const Agent agents[] = {
        {"chat", translatedText("Chat", "Discussion"),
         translatedText("Talk through your ideas, get explanations and quick answers.",
                    "Discutez de vos idées, obtenez des explications et des réponses rapides.")},
        {"search", translatedText("Search", "Recherche web"),
         translatedText("Searches the web and answers with its sources.",
                    "Cherche sur le web et répond en citant ses sources.")},
        {"research", translatedText("Research", "Recherche approfondie"),
         translatedText("Writes a full research report with citations in the style you choose.",
                    "Rédige un rapport de recherche complet, avec les citations dans le style choisi.")},
        {"nerith", translatedText("Nerith", "Nerith"),
         translatedText("Finds scholarly papers on your topic and ranks them by quality.",
                    "Trouve des articles scientifiques sur votre sujet et les classe par qualité.")},
    };
    int sequence = 1;
    for (const auto& agent : agents) {
        store.create("research.agent_type",
                     {{"name", agent.name}, {"slug", agent.slug}, {"sequence", sequence++}, {"description", agent.description}});
    }
}

// Stores the models in table order and notes their ids by technical name, so that name must be
// unique or a later row would replace the earlier id.
void seedLanguageModels(RecordStore& store, Catalogue& catalogue)
{
    struct Model {
        const char* name;
        const char* technicalName;
        const char* provider;
        const char* type;
        double rate;
        QColor colour;
        bool active;
    };
    // The last model is inactive, which gives the demo data a model that is stored but switched
    // off. Its id still goes into the catalogue.
    const Model models[] = {
        {"Quill Mini", "quill-mini", "quillstack", "basic", 0.0005, QColor(0x2E, 0x86, 0xDE), true},
        {"Quill Large", "quill-large", "quillstack", "advanced", 0.002, QColor(0x1B, 0x4F, 0x9C), true},
        {"Meridian Pro", "meridian-pro", "meridian", "advanced", 0.0015, QColor(0x8E, 0x44, 0xAD), true},
        {"Sable Reasoner", "sable-reasoner", "sable", "reasoning", 0.004, QColor(0x27, 0xAE, 0x60), true},
        {"Quill Legacy", "quill-legacy", "quillstack", "basic", 0.001, QColor(0x7F, 0x8C, 0x8D), false},
    };
    int sequence = 1;
    for (const auto& model : models) {
        catalogue.llms[model.technicalName] = store.create(
            "research.llm", {{"name", model.name},
                             {"technical_name", model.technicalName},
                             {"description", translatedText("A language model for reports.", "Un modèle de langage pour les rapports.")},
                             {"active", model.active},
                             {"avatar", picture(model.colour, model.colour.darker(160), 48, 48)},
                             {"sequence", sequence++},
                             {"provider", model.provider},
                             {"model_type", model.type},
                             {"token_to_point_rate", model.rate}});
    }
}

// Works in two stages: the features are stored first, because the plans refer to them by the ids
// that come back.
void seedPackages(RecordStore& store, Catalogue& catalogue)
{
    // Creates the record at once and returns its id, so calling it twice with the same text would
    // ask for two features. Plans share a feature by reusing the id.
    auto feature = [&](const char* english, const char* french) {
        return store.create("research.package.feature", {{"name", translatedText(english, french)}});
    };
    const RecordId chat = feature("Unlimited chat with the assistant", "Discussion illimitée avec l'assistant");
    const RecordId search = feature("Web search with sources", "Recherche web avec sources");
    const RecordId reports = feature("Full research reports", "Rapports de recherche complets");
    const RecordId papers = feature("Paper finder with quality ranking", "Recherche d'articles classés par qualité");
    const RecordId models = feature("Advanced language models", "Modèles de langage avancés");
    const RecordId support = feature("Priority support", "Assistance prioritaire");

    struct Package {
        const char* slug;
        Json name;
        int rank;
        double points;
        double actualPrice;
        double offeredPrice;
        Json features;
    };
    // Ranks rise with the plan, and configurationsFor relies on that to report the highest active
    // one. The ids in braces become a JSON array, even for the single feature of the free plan.
    const Package packages[] = {
        {"free", translatedText("Free", "Gratuit"), 1, 50.0, 0.0, 0.0, {chat}},
        {"pro", translatedText("Pro", "Pro"), 2, 1000.0, 25.0, 20.0, {chat, search, reports}},
        {"max", translatedText("Max", "Max"), 3, 5000.0, 99.0, 79.0, {chat, search, reports, papers, models, support}},
    };
    for (const auto& package : packages) {
        // The percentage is rounded to one decimal by rounding tenths of a percent. Pro gives (25
        // - 20) / 25 = 20.0, and Max gives 20 / 99, which is 202.02 tenths, so 20.2. A price of 0
        // skips the division and gives no discount.
        const double discount = package.actualPrice > 0
            ? std::round((package.actualPrice - package.offeredPrice) / package.actualPrice * 1000.0) / 10.0
            : 0.0;
        catalogue.packages[package.slug] = store.create(
            "research.package", {{"name", package.name},
                                 {"slug", package.slug},
                                 {"rank", package.rank},
                                 {"description", translatedText("Research points for the assistant.",
                                                            "Des points de recherche pour l'assistant.")},
                                 {"feature_ids", package.features},
                                 {"research_points", package.points},
                                 {"actual_price", package.actualPrice},
                                 {"offered_price", package.offeredPrice},
                                 {"discount_percent", discount}});
    }
}

// The server settings the configurations route answers. The three per-user keys are worked out
// for the caller when asked; the others hold the checkout's payment options.
void seedConfigurations(RecordStore& store)
{
    // The false values are placeholders that configurationsFor replaces. Storing the rows still
    // matters, since it gives these keys a real id and a place in the list instead of the id 0
    // used for missing ones.
    const std::pair<const char*, Json> entries[] = {
        {"package", false},
        {"research.points", false},
        {"project", false},
        {"sale.full_payment_discount", 10},
        {"sale.first_installment_percentage", 50},
        {"sale.partial_payment_discount", 0},
    };
    for (const auto& [key, value] : entries) {
        store.create("research.configuration", {{"key", key}, {"value", value}});
    }
}

} // namespace

// These steps use nothing from one another, so their order matters only for the order in which
// records are created. The models and plans must be stored before any later seeding that looks
// them up in the catalogue.
void seedAssistant(RecordStore& store, Catalogue& catalogue)
{
    seedAgents(store);
    seedLanguageModels(store, catalogue);
    seedPackages(store, catalogue);
    seedConfigurations(store);
}

} // namespace velmora::standin::demo
