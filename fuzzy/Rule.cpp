/*
 * Builds a rule by copying the clause map; the variables and terms pointed to stay shared.
 */
#include "fuzzy/Rule.h"

Rule::Rule(int32_t index, const Antecedents& antecedents, Variable* consequentVariable, Term* consequentTerm)
    : index(index), antecedents(antecedents), consequentVariable(consequentVariable), consequentTerm(consequentTerm)
{
}
