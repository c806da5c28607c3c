#pragma once

#include "records/record_types.h"

#include <string>
#include <vector>

namespace velmora::standin {

class FieldReader;
struct ModelDef;

// A search filter in the server's domain form: a list in prefix notation of conditions
// [field path, operator, value] and the operators "&", "|" and "!", terms without an operator
// being joined by "&". Field paths may follow relations with dots ("category_id.name").
// Operators: = != < > <= >= in, not in, like, not like, ilike, not ilike.
class Domain {
public:
    // Reads and checks a domain against the model; a malformed domain, an unknown field or
    // operator is refused with the server's error.
    static Domain parse(const Json& domain, const FieldReader& reader, const ModelDef& model);
    // A domain every record matches.
    static Domain any();
    // Both domains must match.
    static Domain both(Domain left, Domain right);

    bool matches(const FieldReader& reader, const ModelDef& model, const Json& record) const;

private:
    struct Node {
        enum class Kind { And, Or, Not, Condition, True, False } kind = Kind::True;
        std::vector<Node> operands;
        std::vector<std::string> path;
        std::string op;
        Json value;
    };

    explicit Domain(Node root) : root_(std::move(root)) {}

    static bool evaluate(const Node& node, const FieldReader& reader, const ModelDef& model, const Json& record);

    Node root_;
};

} // namespace velmora::standin
