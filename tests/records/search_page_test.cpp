/*
 * Checks how pages of search results are read from JSON text into typed responses. Each answer
 * goes through readPage, which gives either a page or an error, and the tests then look at the
 * total, the records and their order. The second test covers answers that must be refused as a
 * whole.
 */
#include "chat_samples.h"

#include "core/common/response/academic_program_response.h"
#include "core/common/response/countries_response.h"
#include "core/common/response/course_response.h"
#include "core/common/response/guideline_response.h"
#include "core/common/response/order_response.h"
#include "core/common/response/packages_response.h"
#include "core/common/response/payment_method_response.h"
#include "core/common/response/payment_transaction_response.h"
#include "core/common/response/product_response.h"
#include "core/common/response/template_response.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Parsing happens inside the callable, so both the parse and the model's read run under readJson
// and the caller gets a Result back.
template <class Page>
Result<Page> readPage(const char* answer)
{
    return json::readJson([&] { return Page::fromJson(Json::parse(answer)); });
}

// The number of records of a page read, or -1 when the read failed.
template <class Page, class Records>
int recordCount(const Result<Page>& page, Records Page::*records)
{
    // No size can be -1, so a failed read cannot pass for an empty page where 0 is expected. The
    // member pointer lets one helper serve responses whose record lists have different names.
    return page.has_value() ? int(((*page).*records).size()) : -1;
}

TEST(SearchPage, HoldsTheServersTotalAndThePagesRecordsInOrder)
{
    // The length of 249 beside two records shows that length is taken from the answer and not
    // counted from the list.
    const auto countries = readPage<CountriesResponse>(R"({"length": 249, "records": [
        {"id": 39, "name": "Cameroon", "code": "CM", "phone_code": 237},
        {"id": 75, "name": "France", "code": "FR", "phone_code": 33}]})");
    ASSERT_TRUE(countries.has_value()) << countries.error().message.toStdString();
    EXPECT_EQ(countries->length, 249);
    // An ASSERT is needed here, as the next check indexes the second record and must not run on a
    // shorter list.
    ASSERT_EQ(countries->countries.size(), 2u);
    EXPECT_EQ(countries->countries[1].code, QStringLiteral("FR"));

    const auto programs = readPage<AcademicProgramResponse>(
        R"({"length": 1, "records": [{"id": 12, "name": "Medicine", "slug": "medicine"}]})");
    ASSERT_TRUE(programs.has_value());
    EXPECT_EQ(programs->programs.at(0).slug, QStringLiteral("medicine"));

    const auto transactions = readPage<PaymentTransactionResponse>(
        R"({"length": 31, "records": [{"id": 91, "reference": "S00043-1", "amount": 12.5, "state": "done"}]})");
    ASSERT_TRUE(transactions.has_value());
    EXPECT_EQ(transactions->paymentTransactions.at(0).reference, QStringLiteral("S00043-1"));

    const Json packages{{"length", 3}, {"records", Json::array({test::samples::package()})}};
    const auto packagePage = json::readJson([&] { return PackagesResponse::fromJson(packages); });
    ASSERT_TRUE(packagePage.has_value()) << packagePage.error().message.toStdString();
    EXPECT_EQ(packagePage->length, 3);
    EXPECT_EQ(packagePage->packages.size(), 1u);

    // An empty list is a valid page, so a count of 0 here also proves that the read succeeded.
    const char* const noRecords = R"({"length": 0, "records": []})";
    EXPECT_EQ(recordCount(readPage<GuidelineResponse>(noRecords), &GuidelineResponse::guidelines), 0);
    EXPECT_EQ(recordCount(readPage<CourseResponse>(noRecords), &CourseResponse::courses), 0);
    EXPECT_EQ(recordCount(readPage<OrderResponse>(noRecords), &OrderResponse::orders), 0);
    EXPECT_EQ(recordCount(readPage<ProductResponse>(noRecords), &ProductResponse::products), 0);
    EXPECT_EQ(recordCount(readPage<PaymentMethodResponse>(noRecords), &PaymentMethodResponse::paymentMethods), 0);
    EXPECT_EQ(recordCount(readPage<PackagesResponse>(noRecords), &PackagesResponse::packages), 0);
}

TEST(SearchPage, OneBadRecordOrAMissingMemberFailsThePage)
{
    // The second record lacks the total_download the first one has. The page must fail, not come
    // back with one record.
    EXPECT_FALSE(readPage<TemplateResponse>(R"({"length": 2, "records": [{"id": 8, "total_download": 1},
                                                                          {"id": 9}]})")
                     .has_value());
    // Next come an answer without records, one without length, and an array where an object is
    // needed.
    EXPECT_FALSE(readPage<TemplateResponse>(R"({"length": 2})").has_value());
    EXPECT_FALSE(readPage<TemplateResponse>(R"({"records": []})").has_value());
    EXPECT_FALSE(readPage<TemplateResponse>(R"([])").has_value());
}

} // namespace
} // namespace velmora
