/*
 * Builds the JSON samples of shop, course, project and account records that the record tests read.
 * Most come in pairs: a plain builder gives the form a record is read from, and its "written" twin
 * gives the form expected once the model has written it back. Larger samples are assembled from
 * smaller ones, so an order contains the product and a course its content, and a change to a small
 * sample must be made in both twins to keep the larger pairs matching. Every call builds a new
 * value, so a caller may alter its result freely.
 */
#include "shared_samples.h"

#include "form_rows.h"

namespace velmora::test::samples {

// Mixes whole and decimal prices and sends false where variant 52 has no description. Both
// variants carry a dynamic_price equal to their lst_price, so a reader that merely copied it would
// give 200 where writtenProduct() expects 160.
Json product()
{
    return Json::parse(R"({
  "id": 5, "name": "Proofreading", "description_sale": "Careful language editing of your manuscript.",
  "description_ecommerce": "<p>Editing</p>", "service_type": "proofreading", "list_price": 100.0,
  "pricing_method": "per_word", "dynamic_price": 80, "image_1920": "iVBORw0KGgo=", "sequence": 2,
  "product_variant_ids": [
    {"id": 51, "variant_name": "Standard, 7 days", "lst_price": 200, "dynamic_price": 200.0,
     "variant_description": "Delivered within a week"},
    {"id": 52, "variant_name": "Express, 48 h", "lst_price": 300.0, "dynamic_price": 300.0,
     "variant_description": false}]})");
}

// Variant prices follow the product's ratio of 80 to 100: 200 becomes 160 and 300 becomes 240. The
// picture appears under both image_1920 and image, the false description becomes an empty text,
// and description_ecommerce and each variant's own dynamic_price leave no trace. Changing
// list_price or dynamic_price in product() means working out both variant prices again.
Json writtenProduct()
{
    return Json::parse(R"({
  "id": 5, "name": "Proofreading", "description_sale": "Careful language editing of your manuscript.",
  "pricing_method": "per_word", "image_1920": "iVBORw0KGgo=", "service_type": "proofreading",
  "dynamic_price": 80.0, "list_price": 100.0, "image": "iVBORw0KGgo=",
  "product_variant_ids": [
    {"id": 51, "variant_name": "Standard, 7 days", "lst_price": 200.0, "dynamic_price": 160.0,
     "variant_description": "Delivered within a week"},
    {"id": 52, "variant_name": "Express, 48 h", "lst_price": 300.0, "dynamic_price": 240.0,
     "variant_description": ""}],
  "sequence": 2})");
}

// The VISA brand holds its primary method as a nested object, and that object has neither
// brand_ids nor a primary of its own, which ends the nesting. The outer card has false for its
// primary instead. The currency comes without position or digits, so the reader has to fill them
// in.
Json cardMethod()
{
    return Json::parse(R"({
  "id": 3, "name": "Card", "code": "card", "primary_payment_method_id": false,
  "brand_ids": [
    {"id": 31, "name": "VISA", "code": "visa", "primary_payment_method_id": {"id": 3, "name": "Card",
       "code": "card", "is_primary": true, "image_payment_form": false, "support_tokenization": true,
       "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []},
     "is_primary": false, "image_payment_form": "R0lGODlh", "support_tokenization": true,
     "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []}],
  "is_primary": true, "image_payment_form": "iVBORw0KGgo=", "support_tokenization": true,
  "support_refund": "partial",
  "supported_country_ids": [{"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237}],
  "supported_currency_ids": [{"id": 44, "name": "XAF", "symbol": "FCFA"}]})");
}

// Shows the defaults for what cardMethod() leaves out: a missing or false primary becomes null,
// missing brand_ids become an empty list, and a false image becomes null. The currency keeps its
// symbol, loses its id and name, and gains position "before" and digits [3, 2].
Json writtenCardMethod()
{
    return Json::parse(R"({
  "id": 3, "name": "Card", "code": "card", "primary_payment_method_id": null,
  "brand_ids": [
    {"id": 31, "name": "VISA", "code": "visa", "primary_payment_method_id": {"id": 3, "name": "Card",
       "code": "card", "primary_payment_method_id": null, "brand_ids": [], "is_primary": true,
       "image_payment_form": null, "support_tokenization": true, "support_refund": "partial",
       "supported_country_ids": [], "supported_currency_ids": []},
     "brand_ids": [], "is_primary": false, "image_payment_form": "R0lGODlh", "support_tokenization": true,
     "support_refund": "partial", "supported_country_ids": [], "supported_currency_ids": []}],
  "is_primary": true, "image_payment_form": "iVBORw0KGgo=", "support_tokenization": true,
  "support_refund": "partial",
  "supported_country_ids": [{"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237}],
  "supported_currency_ids": [{"symbol": "FCFA", "position": "before", "digits": [3, 2]}]})");
}

// Has two candidates for a title, display_name and name, with different texts, so a test can tell
// which one was read. Its tag_ids are bare numbers and its html_content is false.
Json courseContent()
{
    return Json::parse(R"({
  "id": 11, "display_name": "Writing the research question", "name": "q1-video",
  "description": "How to narrow a topic.", "tag_ids": [4, 9], "completion_time": 0.25,
  "slide_category": "video", "category_id": false, "url": "https://video.example.org/watch?v=abc",
  "html_content": false, "video_url": "https://video.example.org/watch?v=abc", "nbr_video": 1,
  "nbr_document": 0, "nbr_article": 0, "total_views": 340, "image_1920": "iVBORw0KGgo=",
  "is_category": false, "is_preview": true, "is_published": true, "write_date": "2025-02-01 09:12:44"})");
}

// The name is the sample's display_name, not "q1-video". The bare tag numbers 4 and 9 are not
// kept, which leaves an empty list, and the false html_content becomes an empty text.
Json writtenCourseContent()
{
    return Json::parse(R"({
  "id": 11, "tag_ids": [], "name": "Writing the research question", "description": "How to narrow a topic.",
  "completion_time": 0.25, "slide_category": "video", "is_category": false, "is_preview": true,
  "is_published": true, "url": "https://video.example.org/watch?v=abc", "html_content": "",
  "video_url": "https://video.example.org/watch?v=abc", "nbr_video": 1, "nbr_document": 0, "nbr_article": 0,
  "total_views": 340, "image_1920": "iVBORw0KGgo=", "write_date": "2025-02-01 09:12:44"})");
}

Json milestone()
{
    return Json::parse(R"({
  "id": 21, "name": "Literature review", "deadline": "2025-04-30", "start_date": "2025-03-01",
  "end_date": "2025-04-30", "is_reached": false, "is_deadline_exceeded": false, "ongoing_task_count": 3,
  "completed_task_count": 2, "can_be_marked_as_done": false})");
}

// Holds the same values as milestone(), with completed_task_count now ahead of ongoing_task_count.
Json writtenMilestone()
{
    return Json::parse(R"({
  "id": 21, "name": "Literature review", "deadline": "2025-04-30", "start_date": "2025-03-01",
  "end_date": "2025-04-30", "is_reached": false, "is_deadline_exceeded": false, "completed_task_count": 2,
  "ongoing_task_count": 3, "can_be_marked_as_done": false})");
}

// Nests three levels deep, 70 to 72 to 73, so the reader has to recurse. The subtasks leave out
// the description, deadline and priority, and only 72 has a child_ids key below the top.
Json task()
{
    return Json::parse(R"({
  "id": 70, "name": "Collect survey data", "description": "<p>Two schools per week.</p>",
  "date_deadline": "2025-05-15", "priority": "1", "state": "01_in_progress", "is_closed": false,
  "child_ids": [{"id": 71, "name": "Print forms", "state": "1_done", "is_closed": true},
                {"id": 72, "name": "Visit schools", "state": "01_in_progress", "is_closed": false,
                 "child_ids": [{"id": 73, "name": "Book transport", "state": "01_in_progress",
                                "is_closed": false}]}]})");
}

// The keys change along with the values: date_deadline becomes deadline, child_ids becomes
// subTasks and is_closed becomes isClosed, at every level. Subtasks get an empty description and
// deadline, priority "0" and, where they have no children, an empty list.
Json writtenTask()
{
    return Json::parse(R"({
  "id": 70, "name": "Collect survey data", "description": "<p>Two schools per week.</p>",
  "deadline": "2025-05-15", "priority": "1",
  "subTasks": [{"id": 71, "name": "Print forms", "description": "", "deadline": "", "priority": "0",
                "subTasks": [], "isClosed": true, "state": "1_done"},
               {"id": 72, "name": "Visit schools", "description": "", "deadline": "", "priority": "0",
                "subTasks": [{"id": 73, "name": "Book transport", "description": "", "deadline": "",
                              "priority": "0", "subTasks": [], "isClosed": false, "state": "01_in_progress"}],
                "isClosed": false, "state": "01_in_progress"}],
  "isClosed": false, "state": "01_in_progress"})");
}

// An order as the order search sends it, with one line, one invoice and one uploaded document.
Json order()
{
    Json order = Json::parse(R"({
      "id": 42, "name": "S00042", "state": "sale", "commitment_date": "2025-03-20 10:00:00",
      "date_order": "2025-03-12 08:31:07", "note": "Please follow APA 7.",
      "order_line": [{"id": 101, "name": "Proofreading per word", "price_unit": 0.02}],
      "amount_total": 100,
      "invoice_ids": [{"id": 7, "name": "INV/2025/00007", "invoice_origin": "S00042", "state": "posted",
                       "date": "2025-03-12", "payment_state": "not_paid", "amount_total": 100.0,
                       "amount_residual": 100.0, "currency_id": {"id": 1, "name": "USD", "symbol": "$",
                       "position": "before"}}],
      "partner_shipping_id": {"id": 15, "name": "Amara Diallo", "email": "amara@example.org"},
      "attachment_ids": [{"id": 301, "name": "chapter1.docx", "mimetype": "application/msword",
                          "file_size": 48213, "processed": true}],
      "has_preview": true})");
    // Adds the full product to the line, which the text above leaves without a product_id, so the
    // order reader is tested on a nested product with variants.
    order["order_line"][0]["product_id"] = product();
    return order;
}

// Expected form of order(). The invoice loses its invoice_origin, and its currency is cut down to
// symbol, position and digits, where [3, 2] fills in for digits the order did not send.
Json writtenOrder()
{
    Json order = Json::parse(R"({
      "id": 42, "name": "S00042", "state": "sale", "commitment_date": "2025-03-20 10:00:00",
      "date_order": "2025-03-12 08:31:07", "note": "Please follow APA 7.",
      "order_line": [{"id": 101, "name": "Proofreading per word", "product_id": null, "price_unit": 0.02}],
      "amount_total": 100.0,
      "partner_shipping_id": {"id": 15, "name": "Amara Diallo", "email": "amara@example.org"},
      "invoice_ids": [{"id": 7, "name": "INV/2025/00007", "state": "posted", "date": "2025-03-12",
                       "payment_state": "not_paid", "amount_total": 100.0, "amount_residual": 100.0,
                       "currency_id": {"symbol": "$", "position": "before", "digits": [3, 2]}}],
      "attachment_ids": [{"id": 301, "name": "chapter1.docx", "file_size": 48213,
                          "mimetype": "application/msword", "processed": true}],
      "has_preview": true})");
    // The null in the text holds the key's place between name and price_unit; assigning to it
    // replaces the value without moving the key to the end of the line.
    order["order_line"][0]["product_id"] = writtenProduct();
    return order;
}

Json paymentTransaction()
{
    return Json{{"id", 90},
                {"reference", "S00042-1"},
                {"payment_method_id", cardMethod()},
                {"amount", 100},
                {"state", "done"},
                {"is_post_processed", true},
                {"create_date", "2025-03-12 09:00:01"}};
}

Json writtenPaymentTransaction()
{
    // Starts from the input and changes two keys in place, so the reference, state and dates stay
    // in step with paymentTransaction() without being repeated. The nested method needs its own
    // written form because its defaults are filled in.
    return with(paymentTransaction(), {{"payment_method_id", writtenCardMethod()}, {"amount", 100.0}});
}

// The tag list mixes the bare number 7 with a full tag object, and that tag's color is a number.
// Both cases are settled in writtenCourse().
Json course()
{
    Json course = Json::parse(R"({
      "id": 3, "display_name": "Basics of Research Protocol", "description_short": "Plan a study.",
      "description_html": "<p>Plan a <b>study</b>.</p>",
      "tag_ids": [7, {"id": 2, "display_name": "Methods", "color": 4}],
      "nbr_video": 1, "nbr_document": 2, "nbr_article": 0, "total_views": 1200, "total_time": 3,
      "rating_avg_stars": 4.5, "image_1920": false, "favorite_partner_ids": [15, 16],
      "viewed_partner_ids": [15], "write_date": "2025-02-03 10:00:00"})");
    // The text has no slide_ids, so this adds the key with one content record in the form it is
    // read from.
    course["slide_ids"] = Json::array({courseContent()});
    return course;
}

// Of the two tags only the object with id 2 remains; the bare 7 has no name to show and is
// dropped. The tag's display_name is written as name, its numeric color as an empty text, and the
// false image as null.
Json writtenCourse()
{
    Json course = Json::parse(R"({
      "id": 3, "display_name": "Basics of Research Protocol", "description_short": "Plan a study.",
      "description_html": "<p>Plan a <b>study</b>.</p>", "tag_ids": [{"id": 2, "name": "Methods", "color": ""}],
      "nbr_video": 1, "nbr_document": 2, "nbr_article": 0, "total_views": 1200, "total_time": 3.0,
      "rating_avg_stars": 4.5, "image_1920": null, "slide_ids": null, "write_date": "2025-02-03 10:00:00",
      "favorite_partner_ids": [15, 16], "viewed_partner_ids": [15]})");
    // Fills the null that keeps slide_ids ahead of write_date, using the content's written form
    // and not the one it was read from.
    course["slide_ids"] = Json::array({writtenCourseContent()});
    return course;
}

// Its category is a full object, which the fuzz readers also take out and read alone as a template
// category.
Json documentTemplate()
{
    return Json::parse(R"({"id": 8, "name": "Thesis proposal", "total_download": 57,
                           "category_id": {"id": 2, "name": "Proposals"}, "image_1920": "R0lGODlh",
                           "document_type": "word", "favorite_partner_ids": [15],
                           "write_date": "2025-01-10 08:00:00"})");
}

// The caller supplies the milestone, so a test can vary it without a second project sample.
// Objective 32 and milestone 22 are bare ids beside full records, as a list may hold either.
Json project(Json milestone)
{
    Json project = Json::parse(R"({
      "id": 12, "name": "Malaria prevention in rural schools", "type": "thesis",
      "description": "<p>A mixed-methods study.</p>", "supervisor": "Dr. Ngono", "date_start": "2025-03-01",
      "date": "2025-09-30", "objective_ids": [{"id": 31, "name": "Measure net use"}, 32],
      "question_ids": [{"id": 41, "name": "What limits net use?"}]})");
    project["milestone_ids"] = Json::array({std::move(milestone), 22});
    return project;
}

// Expects the bare ids 32 and 22 to be gone and the full records kept. The milestone passed in has
// to be in written form already, as it is inserted unchanged.
Json writtenProject(Json milestone)
{
    Json project = Json::parse(R"({
      "id": 12, "name": "Malaria prevention in rural schools", "type": "thesis",
      "description": "<p>A mixed-methods study.</p>", "supervisor": "Dr. Ngono", "date_start": "2025-03-01",
      "date": "2025-09-30", "milestone_ids": null, "objective_ids": [{"id": 31, "name": "Measure net use"}],
      "question_ids": [{"id": 41, "name": "What limits net use?"}]})");
    project["milestone_ids"] = Json::array({std::move(milestone)});
    return project;
}

// The gpa is a whole number, and the date has a T, milliseconds and a Z, unlike the "2025-03-12
// 08:31:07" style of the other samples. Countries and study fields are plain id lists.
Json subscription()
{
    return Json::parse(R"({"id": 5, "gpa": 3, "english_proficiency": "advanced", "study_level": "master",
                           "scholarship_type": "full", "country_ids": [39, 75], "study_field_ids": [2],
                           "active": true, "date_subscribed": "2025-03-12T08:31:07.250Z"})");
}

// Serves whole as the user sample and in part as the partner and context samples. Currencies are
// keyed by id as text, program_id is an [id, name] pair, and oauth_uid is false for none. Many
// keys, such as login and user_settings, have no counterpart in userPayload(), so the user reader
// has to cope with members it does not keep.
Json sessionPayload()
{
    return Json::parse(R"({
      "uid": 7, "id": 7, "name": "Amara Ndiaye", "login": "amara@example.org", "verified": true,
      "partner": {"id": 15, "name": "Amara Ndiaye", "email": "amara@example.org", "prefered_name": "Amara",
                  "phone": "+237 6 71 23 45 67", "researcher_type": "student", "program_id": [12, "Medicine"],
                  "academic_level": "master", "scholarship_subscribed": false, "country_id": 39,
                  "country_code": "CM"},
      "user_context": {"lang": "en_US", "tz": "Africa/Douala", "uid": 7},
      "currencies": {"2": {"symbol": "€", "position": "after", "digits": [69, 2]},
                     "1": {"symbol": "$", "position": "before", "digits": [69, 2]}},
      "oauth_uid": false, "account_setup_completed": true, "write_date": "2025-03-12 08:31:07",
      "is_system": false, "is_admin": false, "is_internal_user": false,
      "user_settings": {"id": 7, "user_id": {"id": 7}, "is_discuss_sidebar_category_channel_open": true,
                        "is_discuss_sidebar_category_chat_open": true, "push_to_talk_key": false,
                        "use_push_to_talk": false, "voice_active_duration": 200},
      "max_file_upload_size": 67108864, "exp": 1741772867.0, "refresh_token": "r3fr3sh"})");
}

} // namespace velmora::test::samples
