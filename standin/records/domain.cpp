/*
 * Turns a JSON search filter into a tree of nodes and tests records against it. Parsing checks
 * operators, value shapes and field paths against the model once, so evaluation can rely on them.
 * Evaluation walks the tree and hands each condition to matchesPath, which follows relations,
 * strips negation and then compares a single value or a list of ids. Both stages get fields and
 * related records through the FieldReader.
 */
#include "records/domain.h"

#include "records/field_reader.h"
#include "records/value_compare.h"
#include "rpc_error.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace velmora::standin {

namespace {

// An operator added here also needs a branch below: matchesValue treats whatever it does not
// recognise as ">=", and matchesIds answers false.
constexpr std::array kOperators = {"=", "!=", "<", ">", "<=", ">=", "in", "not in", "like", "not like", "ilike", "not ilike"};

RpcError invalidDomain(const std::string& why)
{
    return rpc_errors::invalidParams("Invalid domain: " + why);
}

bool isNegative(const std::string& op)
{
    return op == "!=" || op == "not in" || op == "not like" || op == "not ilike";
}

// The positive form of a negative operator.
std::string positiveOf(const std::string& op)
{
    if (op == "!=") {
        return "=";
    }
    // Cuts the four characters of "not ", so it may be called only for operators that isNegative
    // accepts.
    return op.substr(4); // "not in" -> "in", "not like" -> "like", "not ilike" -> "ilike"
}

// A plain substring test without wildcards: "air" is found in "Nairobi", while "%" stands for
// itself. Anything that is not text does not match.
bool contains(const Json& text, const Json& pattern, bool ignoreCase)
{
    if (!text.is_string() || !pattern.is_string()) {
        return false;
    }
    return QString::fromStdString(text.get<std::string>())
        .contains(QString::fromStdString(pattern.get<std::string>()), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

// A wanted null or false asks for an empty field, except on a Boolean, where false is an ordinary
// value.
bool sameAs(const FieldDef& field, const Json& value, const Json& wanted)
{
    if (wanted.is_null() || wanted == false) {
        return field.type == FieldType::Boolean ? value == false : isEmptyValue(value);
    }
    return valuesEqual(value, wanted);
}

// A positive operator on one value of a field.
bool matchesValue(const FieldDef& field, const Json& value, const std::string& op, const Json& wanted)
{
    if (op == "=") {
        return sameAs(field, value, wanted);
    }
    if (op == "in") {
        // An empty list matches nothing, so "in" with [] is false and "not in" with [] is true for
        // every value.
        return std::any_of(wanted.begin(), wanted.end(), [&](const Json& one) { return sameAs(field, value, one); });
    }
    if (op == "like" || op == "ilike") {
        return contains(value, wanted, op == "ilike");
    }
    if (isEmptyValue(value) && field.type != FieldType::Boolean) {
        return false; // an empty value is neither above nor below anything
    }
    // The order is partial: values that cannot be compared come out unordered and fail all four
    // tests.
    const auto order = compareValues(value, wanted);
    if (op == "<") {
        return order == std::partial_ordering::less;
    }
    if (op == ">") {
        return order == std::partial_ordering::greater;
    }
    if (op == "<=") {
        return order == std::partial_ordering::less || order == std::partial_ordering::equivalent;
    }
    return order == std::partial_ordering::greater || order == std::partial_ordering::equivalent;
}

// A positive operator on a list of related ids: true when the list holds a match.
bool matchesIds(const Json& ids, const std::string& op, const Json& wanted)
{
    const auto hasId = [&](const Json& one) {
        if (one.is_null() || one == false) {
            // Null or false asks for a record without related ones.
            return ids.empty();
        }
        return std::any_of(ids.begin(), ids.end(), [&](const Json& id) { return valuesEqual(id, one); });
    };
    if (op == "=") {
        return hasId(wanted);
    }
    if (op == "in") {
        return std::any_of(wanted.begin(), wanted.end(), hasId);
    }
    // Order comparisons have no meaning for a list of ids and do not match.
    return false;
}

bool matchesPath(const FieldReader& reader, const ModelDef& model, const Json& record, const std::vector<std::string>& path,
                 size_t depth, const std::string& op, const Json& wanted)
{
    const std::string& name = path[depth];
    const FieldDef& field = reader.field(model, name);
    // Negation is handled only at the last step of the path. With tags a and b, a path to the tag
    // name with "!=" and "a" holds because of b, and it fails when there are no related records.
    if (depth + 1 < path.size()) {
        // A condition on a related record holds when one of the related records fulfils it.
        const ModelDef& comodel = reader.model(field.comodel);
        const auto related = reader.visibleRelated(model, record, name);
        return std::any_of(related.begin(), related.end(), [&](const Json& other) {
            return matchesPath(reader, comodel, other, path, depth + 1, op, wanted);
        });
    }
    // Negating the whole positive result lets an empty field fulfil "!=" with "x". For the ids 3
    // and 5, "!=" with 3 is false, since the list holds a 3. The recursion ends after one step, as
    // the new operator is positive.
    if (isNegative(op)) {
        return !matchesPath(reader, model, record, path, depth, positiveOf(op), wanted);
    }
    if (field.isRelation() && (op == "like" || op == "ilike")) {
        // Text searched on a relation looks at the related records' names.
        const ModelDef& comodel = reader.model(field.comodel);
        const auto related = reader.visibleRelated(model, record, name);
        return std::any_of(related.begin(), related.end(), [&](const Json& other) {
            return contains(Json(reader.displayName(comodel, other)), wanted, op == "ilike");
        });
    }
    const Json value = reader.value(model, record, name);
    return field.isMultiple() ? matchesIds(value, op, wanted) : matchesValue(field, value, op, wanted);
}

// Reads the prefix list through one cursor, next_, which the recursive calls share. The node type
// is a template parameter because Domain::Node is private and cannot be named here.
class Parser {
public:
    Parser(const Json& terms, const FieldReader& reader, const ModelDef& model)
        : terms_(terms), reader_(reader), model_(model)
    {
    }

    bool done() const { return next_ >= terms_.size(); }

    // Consumes exactly one complete expression. For "|", A, "&", B, C it returns Or(A, And(B, C));
    // the cursor moves on before the recursion, so each operand starts where the previous one
    // ended.
    template <class Node>
    Node term()
    {
        if (done()) {
            throw invalidDomain("an operator lacks its operands");
        }
        const Json& item = terms_[next_++];
        if (item == "&" || item == "|") {
            Node node;
            node.kind = item == "&" ? Node::Kind::And : Node::Kind::Or;
            node.operands.push_back(term<Node>());
            node.operands.push_back(term<Node>());
            return node;
        }
        if (item == "!") {
            Node node;
            node.kind = Node::Kind::Not;
            node.operands.push_back(term<Node>());
            return node;
        }
        return condition<Node>(item);
    }

private:
    template <class Node>
    Node condition(const Json& item)
    {
        if (!item.is_array() || item.size() != 3) {
            throw invalidDomain(item.dump());
        }
        Node node;
        // Has to come before the string check, which would refuse a number in first place.
        if (item[0].is_number_integer() && item[1] == "=" && item[2] == 1) { // the constant leaves (1, "=", 1) and (0, "=", 1)
            node.kind = item[0] == 1 ? Node::Kind::True : Node::Kind::False;
            return node;
        }
        if (!item[0].is_string() || !item[1].is_string()) {
            throw invalidDomain(item.dump());
        }
        node.kind = Node::Kind::Condition;
        node.op = item[1].get<std::string>();
        if (std::find(kOperators.begin(), kOperators.end(), node.op) == kOperators.end()) {
            throw invalidDomain("unknown operator " + item[1].dump());
        }
        node.value = item[2];
        // Evaluation goes through this value element by element, so a single value is refused
        // here.
        if ((node.op == "in" || node.op == "not in") && !node.value.is_array()) {
            throw invalidDomain("the value of " + item[1].dump() + " must be a list in " + item.dump());
        }
        const auto path = QString::fromStdString(item[0].get<std::string>()).split(u'.');
        // A pointer, since it moves along the path: for category_id.name the first part is looked
        // up in the starting model and the second in the related one. Only the last part may be
        // something other than a relation.
        const ModelDef* model = &model_;
        for (qsizetype i = 0; i < path.size(); ++i) {
            const std::string name = path[i].toStdString();
            const FieldDef& field = reader_.field(*model, name);
            if (i + 1 < path.size()) {
                if (!field.isRelation()) {
                    throw invalidDomain("'" + name + "' is not a relation in " + item.dump());
                }
                model = &reader_.model(field.comodel);
            }
            node.path.push_back(name);
        }
        return node;
    }

    const Json& terms_;
    const FieldReader& reader_;
    const ModelDef& model_;
    size_t next_ = 0;
};

} // namespace

Domain Domain::parse(const Json& domain, const FieldReader& reader, const ModelDef& model)
{
    if (domain.is_null()) {
        return any();
    }
    if (!domain.is_array()) {
        throw invalidDomain("a domain is a list");
    }
    Parser parser(domain, reader, model);
    Node root;
    // Joins the top-level terms. An empty list leaves an And without operands, which is true for
    // every record, just like a null domain.
    root.kind = Node::Kind::And;
    while (!parser.done()) {
        root.operands.push_back(parser.term<Node>());
    }
    return Domain(std::move(root));
}

Domain Domain::any()
{
    // A default node has the kind True.
    return Domain(Node{});
}

// Puts both trees under a new And instead of merging their lists, so an Or or Not at either root
// keeps its meaning.
Domain Domain::both(Domain left, Domain right)
{
    Node node;
    node.kind = Node::Kind::And;
    node.operands.push_back(std::move(left.root_));
    node.operands.push_back(std::move(right.root_));
    return Domain(std::move(node));
}

// The model must be the one the domain was parsed against, because the field paths were checked
// only for that one.
bool Domain::matches(const FieldReader& reader, const ModelDef& model, const Json& record) const
{
    return evaluate(root_, reader, model, record);
}

bool Domain::evaluate(const Node& node, const FieldReader& reader, const ModelDef& model, const Json& record)
{
    switch (node.kind) {
    case Node::Kind::True:
        return true;
    case Node::Kind::False:
        return false;
    case Node::Kind::Not:
        return !evaluate(node.operands.front(), reader, model, record);
    case Node::Kind::And:
        // Stops at the first operand that fails, as Or stops at the first that holds, so cheap
        // conditions are best placed first.
        return std::all_of(node.operands.begin(), node.operands.end(),
                           [&](const Node& operand) { return evaluate(operand, reader, model, record); });
    case Node::Kind::Or:
        return std::any_of(node.operands.begin(), node.operands.end(),
                           [&](const Node& operand) { return evaluate(operand, reader, model, record); });
    case Node::Kind::Condition:
        return matchesPath(reader, model, record, node.path, 0, node.op, node.value);
    }
    return false;
}

} // namespace velmora::standin
