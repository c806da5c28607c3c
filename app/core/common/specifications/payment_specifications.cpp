/*
 * Builds the field lists for payment methods and transactions from one shared group of method
 * fields. A transaction embeds the whole payment method list, so a change to methodGroup reaches
 * the method, its primary method, its brands and the transactions.
 */
#include "core/common/specifications/payment_specifications.h"

#include "core/common/specifications/specification_builder.h"

namespace velmora {

using namespace specification;

namespace {

// The fields every payment method is described by, at the top and inside its two relations.
Json methodGroup()
{
    Json fields = plainFields({"is_primary", "image_payment_form", "code", "support_tokenization", "support_refund"});
    fields["supported_country_ids"] = nested(plainFields({"name", "code", "phone_code"}));
    fields["supported_currency_ids"] = nested(plainFields({"name", "symbol"}));
    return fields;
}

// Has no primary method or brands of its own, which ends the nesting after one level; using
// paymentMethodSpecifications there would recurse without end.
Json namedMethod()
{
    Json fields = plainFields({"name"});
    return append(fields, methodGroup());
}

} // namespace

Json paymentMethodSpecifications()
{
    Json fields = plainFields({"name"});
    fields["primary_payment_method_id"] = nested(namedMethod());
    fields["brand_ids"] = nested(namedMethod());
    return append(fields, methodGroup());
}

Json paymentTransactionSpecifications()
{
    Json fields = plainFields({"reference"});
    fields["payment_method_id"] = nested(paymentMethodSpecifications());
    return append(fields, plainFields({"amount", "state", "is_post_processed", "create_date"}));
}

} // namespace velmora
