/*
 * Fills a record store with the demo data of one partner. The entry point at the end gives an
 * unpaid partner a single free subscription, and a paid one report settings, two subscriptions,
 * orders, payments and a thesis project. The helpers share no state of their own: they write
 * through the store, look up reference ids in the catalogue and tie records together with the ids
 * that create returns. The order of creation therefore matters, and the catalogue must be filled
 * beforehand. Dates are day offsets that the catalogue turns into values.
 */
#include "records/demo/demo_catalogue.h"
#include "records/demo/demo_files.h"
#include "records/demo/demo_paper_references.h"
#include "records/record_store.h"

#include <QByteArray>
#include <QTime>

#include <optional>
#include <vector>

namespace velmora::standin::demo {

namespace {

// The model is looked up by its slug with at(), so the catalogue needs an entry for it before this
// runs. The other values are the same for each partner that gets a configuration.
void seedReportConfiguration(RecordStore& store, const Catalogue& catalogue, RecordId partner)
{
    store.create("research.copilot.config", {{"partner_id", partner},
                                             {"llm_id", catalogue.llms.at("quill-large")},
                                             {"web_search_enabled", true},
                                             {"report_type", "research_report"},
                                             {"report_source", "web"},
                                             {"report_tone", "objective"},
                                             {"report_citation_style", "APA"},
                                             {"language", "english"}});
}

// One row of a point history. The points are a plain amount and increase carries the direction:
// 120.0 with false means 120 points spent. Amounts must not be negative, or the sums and the
// stored sign in seedSubscription would turn round.
struct PointMove {
    double points;
    const char* reason;
    bool increase;
    int daysAgo;
    // The time of that day (UTC) instead of the time of the seeding.
    std::optional<QTime> at = std::nullopt;
};

// A plan subscription with its point history; the remaining points follow from the history.
void seedSubscription(RecordStore& store, const Catalogue& catalogue, RecordId partner, const char* slug, const char* state,
                      int daysAgo, const std::vector<PointMove>& moves)
{
    // Both sums are stored on the subscription, and the transactions need its id, hence two passes
    // over the moves. For the pro history further down, purchased is 1000 + 200 + 50 = 1250, the
    // spending is 610 and remaining is 640.
    double purchased = 0.0;
    double remaining = 0.0;
    for (const auto& move : moves) {
        // Every increase counts as purchased, welcome points and bonuses included. A decrease adds
        // zero here and lowers only the remaining sum.
        purchased += move.increase ? move.points : 0.0;
        remaining += move.increase ? move.points : -move.points;
    }
    // The partner id in the name keeps apart the subscriptions of two partners with the same plan,
    // as in SUB/pro/7 for partner 7. An empty history would give a subscription with zero points
    // and no transactions.
    const RecordId subscription = store.create("research.subscription", {{"name", std::string("SUB/") + slug + "/" + std::to_string(partner)},
                                                                         {"partner_id", partner},
                                                                         {"package_id", catalogue.packages.at(slug)},
                                                                         {"purchased_points", purchased},
                                                                         {"remaining_points", remaining},
                                                                         {"state", state},
                                                                         {"create_date", catalogue.daysAgo(daysAgo)}});
    // Rows are written in list order, which the callers keep oldest first. Their signed points add
    // up to the remaining points stored above: 50 and -50 on the expired free plan give 0.
    for (const auto& move : moves) {
        // Points spent are stored below zero, as the server stores them.
        store.create("research.points.transaction",
                     {{"subscription_id", subscription},
                      {"points", move.increase ? move.points : -move.points},
                      {"reason", move.reason},
                      {"transaction_type", move.increase ? "increased" : "decreased"},
                      {"create_date", move.at ? catalogue.dayAt(move.daysAgo, *move.at) : catalogue.daysAgo(move.daysAgo)}});
    }
}

// The attachment points to its order through res_model and res_id, so the order must exist first.
// The caller has to put the returned id into the order's own attachment list, since nothing here
// touches the order.
RecordId attachment(RecordStore& store, const std::string& name, RecordId order)
{
    // The document is base64 text and is stored in that form, while file_size is the length after
    // decoding. Base64 turns 3 bytes into 4 characters, so a 300-byte PDF has 400 characters here
    // but a size of 300.
    const std::string content = pdfDocument(name);
    return store.create("ir.attachment", {{"name", name},
                                          {"mimetype", "application/pdf"},
                                          {"file_size", QByteArray::fromBase64(QByteArray::fromStdString(content)).size()},
                                          {"processed", true},
                                          {"res_model", "sale.order"},
                                          {"res_id", order},
                                          {"datas", content},
                                          {"processed_datas", pdfDocument(name + " (processed)")}});
}

// serviceType is a key into the catalogue's products, and the price is for one unit: 4000 units at
// 0.015 make 60.
struct OrderLine {
    const char* serviceType;
    const char* description;
    double quantity;
    double unitPrice;
};

// Creates the invoice, the order, its lines and its attachments in the sequence their ids demand:
// the order lists the invoice, while lines and attachments name the order. A null paymentState
// means no invoice, and paid then has no effect. The paid amount is taken as given, not derived
// from the records of seedPayments.
void seedOrder(RecordStore& store, const Catalogue& catalogue, RecordId partner, const std::string& name, const char* state,
               int daysAgo, const std::vector<OrderLine>& lines, const char* paymentState, double paid,
               const std::vector<std::string>& documents, bool hasPreview)
{
    // One total serves the invoice and the order, so the two agree. S00036 has a single line of 1
    // x 120.0 with 54.0 paid, which leaves a residual of 66.0.
    double total = 0.0;
    for (const auto& line : lines) {
        total += line.quantity * line.unitPrice;
    }
    // Stays an empty list, not null, for an order without an invoice.
    Json invoices = Json::array();
    // Only the pointer is tested, so an empty string would still produce an invoice.
    if (paymentState != nullptr) {
        // The invoice refers to the order by name, as the order has no id yet. dateIn counts
        // forwards, so the age is negated: an order 9 days old gives dateIn(-9).
        invoices.push_back(store.create("account.move", {{"name", "INV/" + name},
                                                         {"partner_id", partner},
                                                         {"invoice_origin", name},
                                                         {"state", "posted"},
                                                         {"date", catalogue.dateIn(-daysAgo)},
                                                         {"payment_state", paymentState},
                                                         {"amount_total", total},
                                                         {"amount_residual", total - paid},
                                                         {"currency_id", catalogue.currencies.at("USD")}}));
    }
    // The commitment date falls seven days after the order date. For an order 20 days old the
    // argument is 13; for one from 2 days ago it is -5, a day still ahead. Without a preview the
    // data field holds false instead of a document.
    const RecordId order = store.create("sale.order", {{"name", name},
                                                       {"state", state},
                                                       {"partner_id", partner},
                                                       {"partner_shipping_id", partner},
                                                       {"commitment_date", catalogue.daysAgo(daysAgo - 7)},
                                                       {"date_order", catalogue.daysAgo(daysAgo)},
                                                       {"note", "<p>Please keep the reference style of my department.</p>"},
                                                       {"amount_total", total},
                                                       {"invoice_ids", invoices},
                                                       {"has_preview", hasPreview},
                                                       {"preview_datas", hasPreview ? Json(pdfDocument(name)) : Json(false)},
                                                       {"create_date", catalogue.daysAgo(daysAgo)}});
    // The lines carry the order's id, so they follow it although the total was summed from them
    // earlier. Every service type used needs a product in the catalogue, as at() adds no default.
    for (const auto& line : lines) {
        store.create("sale.order.line", {{"order_id", order},
                                         {"name", line.description},
                                         {"product_uom_qty", line.quantity},
                                         {"price_unit", line.unitPrice},
                                         {"product_id", catalogue.products.at(line.serviceType)}});
    }
    Json attachments = Json::array();
    for (const auto& document : documents) {
        attachments.push_back(attachment(store, document, order));
    }
    // The attachments needed the order's id, so only now can the order list them. Without
    // documents the same write stores an empty list. The write date is set to the day of the
    // order, so the record does not look changed at the time of the seeding.
    store.write("sale.order", {order}, {{"attachment_ids", attachments}, {"write_date", catalogue.daysAgo(daysAgo)}});
}

// These records name an order only within the reference text, as in S00034-1 for S00034, and hold
// no order id. Whoever renames an order in seedPartnerRecords has to change the reference here by
// hand.
void seedPayments(RecordStore& store, const Catalogue& catalogue, RecordId partner)
{
    struct Payment {
        const char* reference;
        const char* method;
        double amount;
        const char* state;
        bool processed;
        int daysAgo;
    };
    // The ages repeat those of the orders named in the references: 20, 9 and 2 days. Each method
    // must be a key in the catalogue's payment methods.
    const Payment payments[] = {
        {"S00031-1", "visa", 20.0, "done", true, 20},
        {"S00034-1", "mtn_momo", 60.0, "done", true, 9},
        {"S00036-1", "mastercard", 54.0, "error", true, 2},
    };
    for (const auto& payment : payments) {
        store.create("payment.transaction", {{"reference", payment.reference},
                                             {"partner_id", partner},
                                             {"payment_method_id", catalogue.paymentMethods.at(payment.method)},
                                             {"amount", payment.amount},
                                             {"state", payment.state},
                                             {"is_post_processed", payment.processed},
                                             {"create_date", catalogue.daysAgo(payment.daysAgo)}});
    }
}

// Builds the project from the top down, because its objectives, questions, milestones, tasks and
// articles all carry its id. Offsets below zero lie in the past: the project began 60 days ago and
// ends in 240.
void seedProject(RecordStore& store, const Catalogue& catalogue, RecordId partner)
{
    const RecordId project = store.create(
        "project.project",
        {{"name", "Mobile money and household savings in rural Kenya"},
         {"partner_id", partner},
         {"type", "master_thesis"},
         {"description", "<p>How does access to mobile money change the savings of rural households?</p>"},
         {"supervisor", "Dr. Amina Waweru"},
         {"date_start", catalogue.dateIn(-60)},
         {"date", catalogue.dateIn(240)}});
    for (const char* objective : {"Measure savings before and after mobile money adoption",
                                  "Compare households with and without agents nearby",
                                  "Recommend policies for rural financial inclusion"}) {
        store.create("project.objective", {{"name", objective}, {"project_id", project}});
    }
    for (const char* question : {"Does mobile money adoption raise household savings?",
                                 "Which households benefit the most?",
                                 "What keeps households from adopting mobile money?"}) {
        store.create("project.question", {{"name", question}, {"project_id", project}});
    }

    struct Milestone {
        const char* name;
        int startIn;
        int endIn;
        bool reached;
    };
    // Each milestone starts on the day the previous one ends, and together they span the project's
    // own dates, -60 to 240. Moving the boundary at day 40 therefore means changing two rows.
    const Milestone milestones[] = {
        {"Literature review", -60, -20, true},
        {"Data collection", -20, 40, false},
        {"Analysis and writing", 40, 240, false},
    };
    // Holds the ids in the order of the table. The tasks pick them by position, so inserting or
    // moving a milestone would attach the tasks to a different one.
    std::vector<RecordId> milestoneIds;
    for (const auto& milestone : milestones) {
        milestoneIds.push_back(store.create("project.milestone", {{"name", milestone.name},
                                                                  {"project_id", project},
                                                                  {"deadline", catalogue.dateIn(milestone.endIn)},
                                                                  {"start_date", catalogue.dateIn(milestone.startIn)},
                                                                  {"end_date", catalogue.dateIn(milestone.endIn)},
                                                                  {"is_reached", milestone.reached}}));
    }

    // Tasks and sub-tasks in every state a task can be in; one without a deadline.
    constexpr std::optional<int> kNoDeadline;
    // Fills in what the tasks have in common and returns the new id, which a sub-task passes as
    // its parent. Without a parent or a deadline the field is stored as false, the form used for
    // no value.
    const auto task = [&](const char* name, RecordId milestone, const char* state, const char* priority,
                          std::optional<int> deadlineIn, Json parent = false) {
        return store.create("project.task", {{"name", name},
                                             {"description", std::string("<p>") + name + ".</p>"},
                                             {"project_id", project},
                                             {"milestone_id", milestone},
                                             {"parent_id", parent},
                                             {"date_deadline", deadlineIn ? Json(catalogue.dateIn(*deadlineIn)) : Json(false)},
                                             {"priority", priority},
                                             {"state", state}});
    };
    task("Collect key papers", milestoneIds[0], "1_done", "1", -40);
    task("Write the review chapter", milestoneIds[0], "1_done", "0", -22);
    // The id is kept because three sub-tasks name it, so this task has to be created before them.
    // Sub-tasks state their milestone again, as the helper takes nothing over from the parent.
    const RecordId survey = task("Prepare the household survey", milestoneIds[1], "01_in_progress", "1", 10);
    task("Draft the questionnaire", milestoneIds[1], "1_done", "0", 2, survey);
    task("Pilot with ten households", milestoneIds[1], "01_in_progress", "0", 8, survey);
    task("Translate the questionnaire into Swahili", milestoneIds[1], "02_changes_requested", "0", 6, survey);
    const RecordId ethics = task("Obtain ethics approval", milestoneIds[1], "03_approved", "1", 5);
    task("Submit the consent form", milestoneIds[1], "1_done", "0", -3, ethics);
    task("Train the enumerators", milestoneIds[1], "02_changes_requested", "0", 12);
    task("Rent a survey vehicle", milestoneIds[1], "1_canceled", "0", 9);
    const RecordId analysis = task("Clean and analyse the data", milestoneIds[2], "01_in_progress", "0", 90);
    task("Build the regression model", milestoneIds[2], "01_in_progress", "0", 100, analysis);
    task("Compare with the 2019 census", milestoneIds[2], "1_canceled", "0", 110, analysis);
    task("Write the acknowledgements", milestoneIds[2], "01_in_progress", "0", kNoDeadline);

    // References and pictures are given only as counts; the loop below makes the lists from them.
    struct Article {
        const char* title;
        const char* authors;
        const char* journal;
        const char* published;
        double score;
        const char* tier;
        std::size_t references;
        std::vector<const char*> keywords;
        int pictures;
    };
    // The rows run from the highest score to the lowest, with the tier falling alongside: 0.92 is
    // premium, 0.81 and 0.77 standard, 0.69 and 0.55 basic. A row's position also decides its
    // number in the addresses and picture names, so a row inserted in the middle renumbers those
    // after it.
    const Article articles[] = {
        {"Mobile money and the savings of rural households", "Kimani, J.; Otieno, P.", "Journal of Development Finance",
         "2021-05-14", 0.92, "premium", 12, {"mobile money", "savings", "Kenya"}, 3},
        {"Agent networks and financial inclusion in East Africa", "Mwangi, R.", "African Economic Review", "2019-11-02",
         0.81, "standard", 5, {"agent networks", "financial inclusion"}, 2},
        {"Risk sharing through mobile transfers", "Ndlovu, S.; Achieng, M.", "World Development Letters", "2018-03-20",
         0.77, "standard", 6, {"risk sharing", "remittances"}, 1},
        {"Digital wallets and women's savings groups", "Wanjiru, L.", "Gender and Economy", "2022-08-09", 0.69, "basic", 0,
         {"gender", "savings groups"}, 0},
        {"Measuring household savings: a field guide", "Okafor, C.", "Survey Methods Quarterly", "2017-01-30", 0.55,
         "basic", 0, {"survey methods"}, 0},
    };
    // Raised before its first use, so the articles count from 1.
    int number = 0;
    for (const auto& article : articles) {
        ++number;
        Json keywords = Json::array();
        for (const char* keyword : article.keywords) {
            keywords.push_back({{"keyword", keyword}});
        }
        // The figures live with the assistant's pictures, on the server's own picture route.
        Json pictures = Json::array();
        // Runs up to and including the count: the first article gets paper-1-1.png to
        // paper-1-3.png, and one with 0 pictures an empty list. The project id is not part of the
        // name, so the projects of different partners share these paths.
        for (int picture = 1; picture <= article.pictures; ++picture) {
            pictures.push_back("/assistant/pictures/paper-" + std::to_string(number) + "-" + std::to_string(picture) + ".png");
        }
        // Here the project id is part of both addresses, which keeps the same article apart in
        // different projects: the third article of project 12 ends in 12-3. The page and the full
        // text differ only in abs and pdf.
        store.create("project.article",
                     {{"title", article.title},
                      {"project_id", project},
                      {"url", "https://papers.velmora.example/abs/" + std::to_string(project) + "-" + std::to_string(number)},
                      {"full_text_url", "https://papers.velmora.example/pdf/" + std::to_string(project) + "-" + std::to_string(number)},
                      {"published_date", article.published},
                      {"authors", article.authors},
                      {"abstract", std::string("This paper studies ") + article.title + "."},
                      {"journal", article.journal},
                      {"score", article.score},
                      {"quality_tier", article.tier},
                      {"references", paperReferences(article.references, std::size_t(number))},
                      {"keywords", keywords},
                      {"image_urls", pictures}});
    }
}

} // namespace

void seedPartnerRecords(RecordStore& store, const Catalogue& catalogue, RecordId partnerId, bool paid)
{
    // The early return leaves an unpaid partner with nothing but 50 unspent points, granted three
    // days ago.
    if (!paid) {
        seedSubscription(store, catalogue, partnerId, "free", "active", 3, {{50.0, "Welcome points", true, 3}});
        return;
    }
    seedReportConfiguration(store, catalogue, partnerId);
    // The one report uses up the welcome points, 50 - 50 = 0, so all points the partner has left
    // come from the pro plan.
    seedSubscription(store, catalogue, partnerId, "free", "expired", 45, {{50.0, "Welcome points", true, 45}, {50.0, "Research report", false, 30}});
    // Fifteen moves over three weeks, 640 points left: purchases, a bonus and the assistant's spending.
    seedSubscription(store, catalogue, partnerId, "pro", "active", 20,
                     {{1000.0, "Pro package purchase", true, 20},
                      {120.0, "Research report", false, 18},
                      {35.5, "Web search", false, 15},
                      {80.0, "Paper search", false, 11},
                      {200.0, "Points top-up", true, 10},
                      {60.0, "Research report", false, 8},
                      {24.5, "Web search", false, 6},
                      {45.0, "Paper search", false, 5},
                      {30.0, "Literature summary", false, 4},
                      {50.0, "Research report", false, 3},
                      {50.0, "Referral bonus", true, 2},
                      {12.5, "Web search", false, 2},
                      {100.0, "Research report", false, 1},
                      {2.5, "Web search", false, 1},
                      {50.0, "Research report", false, 0, QTime(9, 5)}});
    // Has the same age as the pro subscription and its purchase move, 20 days, so the three should
    // be changed together.
    seedOrder(store, catalogue, partnerId, "S00031", "sale", 20, {{"research_points", "Pro package", 1.0, 20.0}}, "paid", 20.0, {}, false);
    // The only order with a preview. Its 4000 units at 0.015 come to the 60.0 given as paid, which
    // leaves nothing open.
    seedOrder(store, catalogue, partnerId, "S00034", "sale", 9,
              {{"proofreading", "Proofreading - Standard (5 days)", 4000.0, 0.015}}, "paid", 60.0, {"chapter-2-literature-review.pdf"},
              true);
    seedOrder(store, catalogue, partnerId, "S00036", "sale", 2,
              {{"data_analysis", "Data analysis - Descriptive statistics", 1.0, 120.0}}, "partial", 54.0,
              {"survey-data-codebook.pdf", "pilot-results.pdf"}, false);
    // A draft from today: the null payment state keeps it without an invoice, and its commitment
    // date gets the offset -7, a week ahead.
    seedOrder(store, catalogue, partnerId, "S00037", "draft", 0, {{"translation", "Academic translation - English to French", 2500.0, 0.07}},
              nullptr, 0.0, {"abstract.pdf"}, false);
    seedPayments(store, catalogue, partnerId);
    seedProject(store, catalogue, partnerId);
}

} // namespace velmora::standin::demo
