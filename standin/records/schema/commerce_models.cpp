/*
 * Adds the models for sales, billing, attachments and payments to the schema passed in. Each entry
 * gives the model's name, its default order, the field that serves as display name, and the field
 * table. Relations refer to other models by name and nothing is looked up while adding, so the
 * entries may stand in any sequence. A one2many relies on the many2one it names being declared on
 * the related model.
 */
#include "records/schema/model_schema.h"

namespace velmora::standin {

// Services for sale with their variants, the user's orders and invoices, payment methods and payments.
void addCommerceModels(ModelSchema& schema)
{
    using namespace fields;
    // product_variant_ids follows product_tmpl_id of product.product, so renaming that field means
    // changing it here too.
    schema.add({"product.template", "sequence, id", "name",
                {{"name", translated()},
                 {"description_sale", translated()},
                 {"description_ecommerce", html(true)},
                 {"type", selection()},
                 {"service_type", selection()},
                 {"list_price", real()},
                 {"pricing_method", selection()},
                 {"dynamic_price", real()},
                 {"image_1920", binary()},
                 {"sequence", integer()},
                 {"product_variant_ids", one2many("product.product", "product_tmpl_id")}}});
    // This model has no "name" field, so variant_name has to be given as the display name.
    schema.add({"product.product", "id", "variant_name",
                {{"product_tmpl_id", many2one("product.template")},
                 {"variant_name", translated()},
                 {"lst_price", real()},
                 {"dynamic_price", real()},
                 {"variant_description", translated()}}});
    // Newest orders come first, and the id settles equal dates: orders 4 and 7 with the same
    // date_order are listed as 7, then 4.
    schema.add({"sale.order", "date_order desc, id desc", "name",
                {{"name", text()},
                 {"state", selection()},
                 {"partner_id", many2one("res.partner")},
                 {"partner_shipping_id", many2one("res.partner")},
                 {"commitment_date", datetime()},
                 {"date_order", datetime()},
                 {"note", html()},
                 {"order_line", one2many("sale.order.line", "order_id")},
                 {"amount_total", real()},
                 {"invoice_ids", many2many("account.move")},
                 {"attachment_ids", many2many("ir.attachment")},
                 {"has_preview", boolean()},
                 {"preview_datas", binary()}}});
    // product_id holds the id of a product.template, not of a product.product variant.
    schema.add({"sale.order.line", "id", "name",
                {{"order_id", many2one("sale.order")},
                 {"name", text()},
                 {"price_unit", real()},
                 {"product_id", many2one("product.template")}}});
    // invoice_origin is plain text and no relation, so a specification that asks for nested fields
    // under it is refused.
    schema.add({"account.move", "date desc, id desc", "name",
                {{"name", text()},
                 {"partner_id", many2one("res.partner")},
                 {"invoice_origin", text()},
                 {"state", selection()},
                 {"date", date()},
                 {"payment_state", selection()},
                 {"amount_total", real()},
                 {"amount_residual", real()},
                 {"currency_id", many2one("res.currency")}}});
    // res_model and res_id are a plain text and a number, so nested fields cannot be asked through
    // them either.
    schema.add({"ir.attachment", "id", "name",
                {{"name", text()},
                 {"mimetype", text()},
                 {"file_size", integer()},
                 {"processed", boolean()},
                 {"res_model", text()},
                 {"res_id", integer()},
                 {"datas", binary()},
                 {"processed_datas", binary()}}});
    // primary_payment_method_id and brand_ids are two ends of one link inside the same model: if
    // method 5 has primary_payment_method_id 2, it belongs to the brand_ids of method 2.
    schema.add({"payment.method", "sequence, id", "name",
                {{"name", text()},
                 {"sequence", integer()},
                 {"code", text()},
                 {"primary_payment_method_id", many2one("payment.method")},
                 {"brand_ids", one2many("payment.method", "primary_payment_method_id")},
                 {"is_primary", boolean()},
                 {"image_payment_form", binary()},
                 {"support_tokenization", boolean()},
                 {"support_refund", selection()},
                 {"supported_country_ids", many2many("res.country")},
                 {"supported_currency_ids", many2many("res.currency")}}});
    // The reference serves as display name, as there is no "name" field here.
    schema.add({"payment.transaction", "id desc", "reference",
                {{"reference", text()},
                 {"partner_id", many2one("res.partner")},
                 {"payment_method_id", many2one("payment.method")},
                 {"amount", real()},
                 {"state", selection()},
                 {"is_post_processed", boolean()}}});
}

} // namespace velmora::standin
