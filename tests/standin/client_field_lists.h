#pragma once

// The field lists the application sends with its record searches, and the searches themselves
// (model, domain, order, limit), written out here so the stand-in is tested against exactly what
// the client asks.

#include "json.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace velmora::test::client {

using standin::Json;

// Maps each name to an empty object, which asks for the field and nothing below it: plain({"name",
// "code"}) gives {"name": {}, "code": {}}. A name given twice still appears once.
inline Json plain(std::initializer_list<const char*> names)
{
    // Set explicitly, so an empty list of names gives {} and not null.
    Json list = Json::object();
    for (const char* name : names) {
        list[name] = Json::object();
    }
    return list;
}

// Wraps the list for a relational field: nested(plain({"name"})) gives {"fields": {"name": {}}}.
// The argument is taken by value and moved in, so a caller's own list stays as it was unless it is
// moved here too.
inline Json nested(Json fields)
{
    return {{"fields", std::move(fields)}};
}

inline Json countries() { return plain({"name", "code", "phone_code"}); }
inline Json academicPrograms() { return plain({"name", "slug"}); }
inline Json agents() { return plain({"name", "slug", "sequence", "description"}); }
// Serves both the search for language models and the `llm_id` field of the report configuration.
inline Json languageModels() { return plain({"name", "technical_name", "active", "avatar", "sequence", "provider", "model_type"}); }

inline Json reportConfiguration()
{
    Json list = plain({"partner_id"});
    list["llm_id"] = nested(languageModels());
    for (const char* name : {"web_search_enabled", "report_type", "report_source", "report_tone", "report_citation_style", "language"}) {
        list[name] = Json::object();
    }
    return list;
}

// Used on its own and inside usage(), so a field added here is also asked for with each
// subscription's package.
inline Json packages()
{
    Json list = plain({"name", "slug", "rank"});
    list["feature_ids"] = nested(plain({"name"}));
    for (const char* name : {"research_points", "actual_price", "offered_price", "discount_percent", "create_date"}) {
        list[name] = Json::object();
    }
    return list;
}

inline Json usage()
{
    Json list = plain({"id"});
    // Goes three levels deep: subscription, package, then the name of each feature.
    list["package_id"] = nested(packages());
    list["purchased_points"] = Json::object();
    list["remaining_points"] = Json::object();
    list["transaction_ids"] = nested(plain({"id", "subscription_id", "points", "reason", "transaction_type", "create_date"}));
    return list;
}

inline Json courses()
{
    Json list = plain({"display_name", "description_short", "description_html"});
    list["tag_ids"] = nested(plain({"display_name", "color"}));
    for (const char* name : {"nbr_video", "nbr_document", "nbr_article", "total_views", "total_time", "rating_avg_stars", "image_1920"}) {
        list[name] = Json::object();
    }
    // Written out instead of using nested(), as this field carries a domain beside its fields:
    // only slides that are marked as preview and are not a quiz are asked for.
    list["slide_ids"] = {{"fields", plain({"name", "description", "tag_ids", "completion_time", "slide_category", "category_id", "url",
                                           "html_content", "video_url", "nbr_video", "nbr_document", "nbr_article", "total_views",
                                           "image_1920", "is_category", "is_preview", "is_published", "write_date"})},
                         {"domain", {{"is_preview", "=", true}, {"slide_category", "!=", "quiz"}}}};
    for (const char* name : {"favorite_partner_ids", "viewed_partner_ids", "write_date"}) {
        list[name] = Json::object();
    }
    return list;
}

inline Json templates()
{
    Json list = plain({"name", "total_download"});
    list["category_id"] = nested(plain({"name"}));
    for (const char* name : {"image_1920", "document_type", "favorite_partner_ids", "write_date"}) {
        list[name] = Json::object();
    }
    return list;
}

inline Json templateCategories() { return plain({"name", "write_date"}); }
inline Json guidelines() { return plain({"name", "image_1920", "write_date"}); }

inline Json paymentMethods()
{
    // Adds the fields that a payment method, its primary method and its brands have in common. The
    // list is taken by value, extended and returned, so each use gets its own copy.
    const auto methodGroup = [](Json list) {
        for (const char* name : {"is_primary", "image_payment_form", "code", "support_tokenization", "support_refund"}) {
            list[name] = Json::object();
        }
        list["supported_country_ids"] = nested(plain({"name", "code", "phone_code"}));
        list["supported_currency_ids"] = nested(plain({"name", "symbol"}));
        return list;
    };
    Json list = plain({"name"});
    // The primary method and the brands get the common fields but no primary method or brands of
    // their own, so the nesting ends after one step.
    list["primary_payment_method_id"] = nested(methodGroup(plain({"name"})));
    list["brand_ids"] = nested(methodGroup(plain({"name"})));
    return methodGroup(std::move(list));
}

inline Json paymentTransactions()
{
    Json list = plain({"reference"});
    // Embeds the whole payment method list, so a transaction reaches down to the countries and
    // currencies of the method's brands.
    list["payment_method_id"] = nested(paymentMethods());
    for (const char* name : {"amount", "state", "is_post_processed", "create_date"}) {
        list[name] = Json::object();
    }
    return list;
}

inline Json project()
{
    Json list = plain({"name", "type", "description", "supervisor", "date_start", "date"});
    list["milestone_ids"] = nested(plain({"name", "deadline", "start_date", "end_date", "is_reached", "is_deadline_exceeded",
                                          "ongoing_task_count", "completed_task_count", "can_be_marked_as_done"}));
    list["objective_ids"] = nested(plain({"name"}));
    list["question_ids"] = nested(plain({"name"}));
    return list;
}

inline Json projectTasks()
{
    Json list = plain({"name", "description", "date_deadline", "priority", "state", "is_closed"});
    // Subtasks come one level deep, inside their parent. The search asks for tasks whose
    // `parent_id` is false, so a subtask is not also listed at the top.
    list["child_ids"] = nested(plain({"name", "state", "is_closed"}));
    return list;
}

inline Json projectArticles()
{
    return plain({"title", "url", "full_text_url", "published_date", "authors", "abstract", "journal", "score", "quality_tier"});
}

inline Json studyFields() { return plain({"name"}); }

// Shared by the product search and by the lines of orders().
inline Json products()
{
    Json list = plain({"name", "description_sale", "description_ecommerce", "service_type", "list_price", "pricing_method",
                       "dynamic_price", "image_1920", "sequence"});
    list["product_variant_ids"] = nested(plain({"id", "variant_name", "lst_price", "dynamic_price", "variant_description"}));
    return list;
}

inline Json orders()
{
    Json list = plain({"name", "state", "commitment_date", "date_order", "note"});
    // The line is built first and then moved into the order, giving the path order, line, product,
    // variant.
    Json line = plain({"name", "price_unit"});
    line["product_id"] = nested(products());
    list["order_line"] = nested(std::move(line));
    list["amount_total"] = Json::object();
    // The same pattern for invoices, whose currency is nested one level further down.
    Json invoice = plain({"name", "invoice_origin", "state", "date", "payment_state", "amount_total", "amount_residual"});
    invoice["currency_id"] = nested(plain({"name", "symbol", "position"}));
    list["invoice_ids"] = nested(std::move(invoice));
    list["partner_shipping_id"] = nested(plain({"name", "email"}));
    list["attachment_ids"] = nested(plain({"name", "mimetype", "file_size", "processed"}));
    list["has_preview"] = Json::object();
    return list;
}

// One record search as a screen of the application sends it. `own` marks the searches of the
// caller's own records: the domain names the caller's partner.
struct Search {
    std::string model;
    // A list of conditions, each a triple of field, operator and value. An empty one is written
    // Json::array(), as a default-made Json would be null.
    Json domain;
    // Field and direction, as in "name asc"; empty in the project.article search.
    std::string order;
    int limit;
    Json specification;
};

// Every search of the application, with the caller's partner id filled in where a screen sends it.
inline std::vector<Search> searches(std::int64_t partnerId)
{
    // The values of each entry follow the order of the members of Search, so moving a member means
    // changing each line. A condition has three elements and therefore stays a JSON array; a pair
    // that starts with a string would be turned into an object. `partnerId` goes into five of the
    // searches: report configuration, subscription, payment transactions, project and orders.
    return {
        {"res.country", Json::array(), "name asc", 0, countries()},
        {"academic.program", Json::array(), "id desc", 0, academicPrograms()},
        {"research.agent_type", Json::array(), "sequence asc", 0, agents()},
        {"research.llm", Json::array(), "sequence asc", 0, languageModels()},
        {"research.copilot.config", {{"partner_id", "=", partnerId}}, "create_date desc", 0, reportConfiguration()},
        {"research.subscription", {{"partner_id", "=", partnerId}, {"state", "=", "active"}}, "create_date desc", 0, usage()},
        {"slide.channel", Json::array(), "write_date desc", 25, courses()},
        {"research.template", {{"document_binary_content", "!=", false}, {"preview_doc_binary_content", "!=", false}},
         "write_date desc", 25, templates()},
        {"research.template.category", Json::array(), "write_date desc", 0, templateCategories()},
        {"academic.institute", {{"guideline_binary_content", "!=", false}}, "name desc", 25, guidelines()},
        {"payment.method", {{"is_primary", "=", true}}, "id desc", 0, paymentMethods()},
        {"payment.transaction", {{"partner_id", "=", partnerId}}, "id desc", 15, paymentTransactions()},
        {"project.project", {{"partner_id", "=", partnerId}}, "write_date desc", 1, project()},
        {"project.task", {{"parent_id", "=", false}}, "write_date desc", 0, projectTasks()},
        {"project.article", Json::array(), "", 0, projectArticles()},
        {"academic.study_field", Json::array(), "id desc", 0, studyFields()},
        {"sale.order", {{"partner_id", "=", partnerId}}, "id desc", 25, orders()},
        {"product.template", {{"type", "=", "service"}}, "sequence asc", 0, products()},
        {"research.package", {{"slug", "!=", "free"}}, "rank asc", 0, packages()},
    };
}

} // namespace velmora::test::client
