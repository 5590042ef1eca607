#pragma once
// One if-then rule. It lives by value in its consequent variable and points into the variables of
// its own FuzzySystem, so a system holding rules is never copied.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class Term;
class Variable;

class Rule {
public:
    // Clause key "variable_term" -> (variable, term); iterated in byte-wise key order.
    typedef std::map<std::string, std::pair<Variable*, Term*>> Antecedents;

    int32_t index; // 1-based number of the rule line in its section, comments not counted
    Antecedents antecedents;
    Variable* consequentVariable;
    Term* consequentTerm;

    Rule(int32_t index, const Antecedents& antecedents, Variable* consequentVariable, Term* consequentTerm);
};
