// The commerce, learning, project and account readers the JSON fuzz test feeds. Records the client never
// writes (the user, its partner, a study field) are written back here in the form they are read from, so
// the fuzz test can check that what reads once reads again the same.

#include "fuzz_readers.h"
#include "shared_samples.h"

#include "core/common/models/academic_program_model.h"
#include "core/common/models/country_model.h"
#include "core/common/models/course_content_model.h"
#include "core/common/models/course_model.h"
#include "core/common/models/course_tag_model.h"
#include "core/common/models/currency_model.h"
#include "core/common/models/document_model.h"
#include "core/common/models/guideline_model.h"
#include "core/common/models/invoice_model.h"
#include "core/common/models/order_line_model.h"
#include "core/common/models/order_model.h"
#include "core/common/models/partner_model.h"
#include "core/common/models/partner_shipping_address_model.h"
#include "core/common/models/payment_method_model.h"
#include "core/common/models/payment_transaction_model.h"
#include "core/common/models/product_model.h"
#include "core/common/models/product_variant_model.h"
#include "core/common/models/project_milestone_model.h"
#include "core/common/models/project_model.h"
#include "core/common/models/project_objective_model.h"
#include "core/common/models/project_question_model.h"
#include "core/common/models/project_task_model.h"
#include "core/common/models/scholarship_study_field_model.h"
#include "core/common/models/scholarship_subscription_model.h"
#include "core/common/models/template_category_model.h"
#include "core/common/models/template_model.h"
#include "core/common/models/user_context_model.h"
#include "core/common/models/user_model.h"
#include "core/common/response/course_response.h"
#include "core/common/response/template_response.h"

#include <string>

namespace velmora::test {

namespace {

// Writes the program as an [id, name] pair, or false when the partner has none, which is the shape
// sessionPayload() uses for program_id. Keys of that sample which are not listed here, such as
// phone and country_id, do not come back in the written form, so a comparison has to be between
// two written forms and not with the input.
Json partnerPayload(const Partner& partner)
{
    return Json{{"id", partner.id},
                {"email", partner.email},
                {"prefered_name", partner.preferedName},
                {"researcher_type", partner.researcherType},
                {"program_id",
                 partner.program ? Json::array({partner.program->id, partner.program->name}) : Json(false)},
                {"academic_level", partner.academicLevel},
                {"scholarship_subscribed", partner.scholarshipSubscribed},
                {"country_code", partner.countryCode}};
}

// Rebuilds the session answer's layout from a user, nesting partnerPayload() for the partner and
// using the models' own writers for the context and the currencies. A user without a partner gets
// false. A field added to the user has to be added here too, or a loss of it between two reads
// would go unnoticed.
Json userPayload(const User& user)
{
    Json currencies = Json::object();
    for (const auto& [id, currency] : user.currencies) {
        // JSON object keys are text, so the numeric id 2 becomes "2", as in the sample's
        // currencies.
        currencies[std::to_string(id)] = CurrencyModel::toJson(currency);
    }
    return Json{{"id", user.id},
                {"name", user.name},
                {"verified", user.verified},
                {"partner", user.partner ? partnerPayload(*user.partner) : Json(false)},
                {"user_context", UserContextModel::toJson(user.userContext)},
                {"currencies", std::move(currencies)},
                {"oauth_uid", user.oauthUid},
                {"account_setup_completed", user.accountSetupCompleted},
                {"write_date", user.writeDate}};
}

// A variant is read under a product priced 100 and offered at 80.
Json readVariant(const Json& json)
{
    // The price sent with the variant does not count: for the first sample variant, a list price
    // of 200 gives 200 * 80 / 100 = 160, the figure writtenProduct() expects, although the sample
    // sends 200 as dynamic_price. Fixed product prices make a second read of the written variant
    // derive the same figure again.
    return ProductVariantModel::toJson(ProductVariantModel::fromJson(json, 100.0, 80.0));
}

// A search page read, then written as {"length", "records"} with the records' own writer.
template <class Page, class Record>
std::function<Json(const Json&)> pageForm(std::vector<Record> Page::*records, Json (*toJson)(const Record&))
{
    // Both pointers are captured by value, because the returned function is called after
    // pageForm's own parameters are gone.
    return [records, toJson](const Json& json) {
        const Page page = Page::fromJson(json);
        Json written = Json::array();
        for (const Record& record : page.*records) {
            written.push_back(toJson(record));
        }
        // The length is the one read, not the size of the list: the course page below has length
        // 40 with two records, and writing 2 would change the page on the way back.
        return Json{{"length", page.length}, {"records", std::move(written)}};
    };
}

} // namespace

// Each row pairs a name and a read-and-write function with a sample to start from. Parts of an
// order or a product are cut out of the full samples, so a change to samples::order() or
// samples::product() also changes what the document, invoice, address, line and variant rows are
// fed.
std::vector<FuzzedReader> commerceRecordReaders()
{
    return {
        {"Currency", formOf<CurrencyModel>(), Json{{"symbol", "FCFA"}, {"position", "after"}, {"digits", {69, 0}}}},
        {"Country", formOf<CountryModel>(),
         Json{{"id", 39}, {"name", "Cameroon"}, {"code", "CM"}, {"phone_code", 237}}},
        {"Document", formOf<DocumentModel>(), samples::order()["attachment_ids"][0]},
        {"Invoice", formOf<InvoiceModel>(), samples::order()["invoice_ids"][0]},
        {"PartnerShippingAddress", formOf<PartnerShippingAddressModel>(), samples::order()["partner_shipping_id"]},
        // Its current price is derived from the product's prices, never read.
        {"ProductVariant", readVariant, samples::product()["product_variant_ids"][0]},
        {"Product", formOf<ProductModel>(), samples::product()},
        {"OrderLine", formOf<OrderLineModel>(), samples::order()["order_line"][0]},
        {"Order", formOf<OrderModel>(), samples::order()},
        {"PaymentMethod", formOf<PaymentMethodModel>(), samples::cardMethod()},
        {"PaymentTransaction", formOf<PaymentTransactionModel>(), samples::paymentTransaction()},
    };
}

// The tag row takes element 1 of the course's tag_ids because element 0 is the bare number 7, not
// a tag object. The course page mixes a course in the form the server sends with one in written
// form, so the same reader has to take both within one list.
std::vector<FuzzedReader> learningRecordReaders()
{
    return {
        {"CourseTag", formOf<CourseTagModel>(), samples::course()["tag_ids"][1]},
        {"CourseContent", formOf<CourseContentModel>(), samples::courseContent()},
        {"Course", formOf<CourseModel>(), samples::course()},
        {"TemplateCategory", formOf<TemplateCategoryModel>(), samples::documentTemplate()["category_id"]},
        {"Template", formOf<TemplateModel>(), samples::documentTemplate()},
        {"Guideline", formOf<GuidelineModel>(),
         Json{{"id", 5}, {"name", "University of Buea"}, {"image_1920", "R0lGODlh"}}},
        // The library's search pages: one record that fails fails the page.
        {"CoursePage", pageForm<CourseResponse>(&CourseResponse::courses, CourseModel::toJson),
         Json{{"length", 40}, {"records", Json::array({samples::course(), samples::writtenCourse()})}}},
        {"TemplatePage", pageForm<TemplateResponse>(&TemplateResponse::templates, TemplateModel::toJson),
         Json{{"length", 9}, {"records", Json::array({samples::documentTemplate()})}}},
    };
}

// The milestone sample serves twice, alone and nested in the project. The closing false on the
// task row sets it apart from the others: writtenTask() has deadline, subTasks and isClosed where
// the reader's input has date_deadline, child_ids and is_closed, so reading the written form again
// would not give the same task.
std::vector<FuzzedReader> projectRecordReaders()
{
    return {
        {"ProjectObjective", formOf<ProjectObjectiveModel>(), Json{{"id", 31}, {"name", "Measure net use"}}},
        {"ProjectQuestion", formOf<ProjectQuestionModel>(), Json{{"id", 41}, {"name", "What limits net use?"}}},
        {"ProjectMilestone", formOf<ProjectMilestoneModel>(), samples::milestone()},
        {"Project", formOf<ProjectModel>(), samples::project(samples::milestone())},
        // A task is written under keys of its own, which the server's reader does not read.
        {"ProjectTask", formOf<ProjectTaskModel>(), samples::task(), false},
    };
}

// The study field, partner and user rows use lambdas that write the record by hand, while the
// others rely on the model's own writer through formOf. The context and partner rows are fed parts
// of the same session sample that the user row reads whole.
std::vector<FuzzedReader> accountRecordReaders()
{
    return {
        {"UserContext", formOf<UserContextModel>(), samples::sessionPayload()["user_context"]},
        {"AcademicProgram", formOf<AcademicProgramModel>(),
         Json{{"id", 12}, {"name", "Medicine"}, {"slug", "medicine"}}},
        {"ScholarshipSubscription", formOf<ScholarshipSubscriptionModel>(), samples::subscription()},
        {"ScholarshipStudyField",
         [](const Json& json) {
             const ScholarshipStudyField field = ScholarshipStudyFieldModel::fromJson(json);
             return Json{{"id", field.id}, {"name", field.name}};
         },
         Json{{"id", 2}, {"name", "Public health"}}},
        {"Partner", [](const Json& json) { return partnerPayload(PartnerModel::fromJson(json)); },
         samples::sessionPayload()["partner"]},
        {"User", [](const Json& json) { return userPayload(UserModel::fromJson(json)); }, samples::sessionPayload()},
    };
}

} // namespace velmora::test
