#include "fuzzy/FuzzySystem.h"

#include "fuzzy/TextTokens.h"

#include <fstream>
#include <stdexcept>

const std::string versionSection = ".version";
const std::string variablesSection = ".fuzzyvariables";
const std::string rulesSection = ".fuzzyrules";

namespace {

bool startsWith(const std::string& line, const std::string& keyword)
{
    return line.compare(0, keyword.size(), keyword) == 0;
}

bool isComment(const std::string& line)
{
    return !line.empty() && line[0] == '%';
}

// The shape named by a term line's shape word; MF_NONE for any other word.
MembershipFunctionType shapeOfWord(const std::string& word)
{
    static const struct {
        const char* word;
        MembershipFunctionType type;
    } shapes[] = {
        {"gaussian", MF_GAUSSIAN}, {"triangular", MF_TRIANGULAR}, {"trapezoidal", MF_TRAPEZOIDAL},
        {"piece-wise", MF_PIECE_WISE}, {"tfn", MF_TFN}, {"gfn", MF_GFN}, {"qfn", MF_QFN}, {"efn", MF_EFN},
    };
    for (const auto& s : shapes)
        if (word == s.word)
            return s.type;
    return MF_NONE;
}

// The next counted line of a section into `line`, its line ends trimmed; comment lines are skipped
// and not counted. False once `count` lines were read or the stream has ended.
bool nextSectionLine(std::istream& stream, int32_t count, int32_t& read, std::string& line)
{
    for (;;) {
        if (!stream.good() || read >= count)
            return false;
        std::getline(stream, line);
        if (isComment(line))
            continue;
        ++read;
        line = trim(line, "\r\n");
        return true;
    }
}

// Splits "variable is term" into its two names; false unless the text holds exactly those three
// blank-separated words with "is" in the middle.
bool splitClause(const std::string& clause, std::string& variable, std::string& term)
{
    std::string::size_type p = 0;
    variable = nextToken(clause, " ", p);
    const std::string is = nextToken(clause, " ", p);
    term = nextToken(clause, " ", p);
    const std::string extra = nextToken(clause, " ", p);
    return !variable.empty() && is == "is" && !term.empty() && extra.empty();
}

// A clause "variable is term" naming a variable of the system and one of its terms: its two names
// and where they are stored; false otherwise.
bool resolveClause(std::map<std::string, Variable>& variables, const std::string& clause, std::string& v,
                   std::string& m, Variable*& variable, Term*& term)
{
    if (!splitClause(clause, v, m))
        return false;
    const auto found = variables.find(v);
    if (found == variables.end())
        return false;
    const auto named = found->second.terms.find(m);
    if (named == found->second.terms.end())
        return false;
    variable = &found->second;
    term = &named->second;
    return true;
}

} // namespace

FuzzySystem::FuzzySystem()
    : compositionType(COMPOSITION_MAX_MIN), inferenceType(INFERENCE_MIN), defuzzifierType(DEFUZZIFIER_CENTROID),
      valid(false)
{
}

void FuzzySystem::clear()
{
    inputs.clear();
    outputs.clear();
    variables.clear();
    rules.clear();
    version.clear();
    path.clear();
    valid = false;
}

bool FuzzySystem::loadFile(std::string filePath)
{
    version.clear();
    std::ifstream file(filePath);
    valid = load(file);
    file.close();
    path = filePath;
    return valid;
}

bool FuzzySystem::load(std::istream& stream)
{
    if (valid)
        clear();
    if (!stream.good())
        return false;
    std::string line;
    for (;;) {
        std::getline(stream, line);
        if (!line.empty() && line[0] == '.') {
            if (startsWith(line, versionSection)) {
                // The token search starts right after the keyword and skips no blanks, so
                // ".version [1]" stores a single blank; stored files were read this way.
                std::string::size_type pos = versionSection.size();
                version = nextToken(line, "[]", pos);
            } else if (startsWith(line, variablesSection)) {
                if (!readVariables(stream, line)) {
                    clear();
                    return false;
                }
            } else if (startsWith(line, rulesSection)) {
                if (variables.empty() || !readRules(stream, line)) {
                    clear();
                    return false;
                }
            }
        }
        // Tested after the line is processed, so a last line without a line feed still counts.
        if (!stream.good()) {
            // A read error (a directory given as the path, an I/O fault) is not the end of the
            // file: such a file was not read and is refused like one that does not open.
            if (stream.bad()) {
                clear();
                return false;
            }
            valid = true;
            return true;
        }
    }
}

bool FuzzySystem::readVariables(std::istream& stream, const std::string& header)
{
    int32_t count = 0;
    try {
        std::string::size_type pos = variablesSection.size();
        count = toInteger(nextToken(header, "[]", pos));
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }

    int32_t read = 0;
    std::string t;
    while (nextSectionLine(stream, count, read, t)) {
        std::string::size_type p = 0;
        const std::string name = trim(nextToken(t, " ", p), "\t");
        if (name.empty())
            return false;
        float min = 0.0f, max = 0.0f;
        int32_t resolution = 0, termCount = 0;
        bool isInput = false;
        try {
            skipBlanks(t, p);
            const std::string range = nextToken(t, "[]", p);
            std::string::size_type q = 0;
            min = toReal(nextToken(range, ",", q));
            max = toReal(nextToken(range, ",", q));
            skipBlanks(t, p);
            resolution = toInteger(nextToken(t, "[]", p));
            skipBlanks(t, p);
            const std::string role = nextToken(t, "[]", p);
            if (role != "input" && role != "output")
                return false;
            isInput = role == "input";
            skipBlanks(t, p);
            termCount = toInteger(nextToken(t, "[]", p));
        } catch (const std::invalid_argument&) {
            return false;
        } catch (const std::out_of_range&) {
            return false;
        }
        Variable variable(name, min, max, resolution, isInput);
        if (!readTerms(variable, termCount, stream))
            return false;
        const auto inserted = variables.emplace(name, variable);
        if (!inserted.second)
            return false;
        if (isInput)
            inputs.push_back(inserted.first->second);
        else
            outputs.push_back(inserted.first->second);
    }
    return read == count;
}

bool FuzzySystem::readTerms(Variable& variable, int32_t count, std::istream& stream)
{
    int32_t i = 0;
    std::string t;
    while (nextSectionLine(stream, count, i, t)) {
        std::string::size_type p = 0;
        const std::string name = trim(nextToken(t, " ", p), "\t");
        if (name.empty())
            return false;
        Term term(name);
        const std::string shape = nextToken(t, "[]", p);
        if (shape.empty())
            return false;
        try {
            const MembershipFunctionType type = shapeOfWord(shape);
            if (type == MF_NONE)
                return false;

            skipBlanks(t, p);
            const std::string params = nextToken(t, "[]", p);
            std::string::size_type q = 0;
            if (type == MF_PIECE_WISE) {
                if (params.empty())
                    return false;
                term.setShape(MF_PIECE_WISE, 0);
                std::string point = nextToken(params, ", ", q);
                do {
                    std::string::size_type r = 0;
                    const float x = toReal(nextToken(point, "/", r));
                    const float y = toReal(nextToken(point, "/", r));
                    term.addPoint(x, y);
                    point = nextToken(params, ", ", q);
                } while (!point.empty());
            } else {
                std::vector<double> values;
                for (int32_t k = 0; k < parameterCount(type); ++k)
                    values.push_back(static_cast<double>(toReal(nextToken(params, ",", q))));
                term.setShapeValues(type, values);
            }
        } catch (const std::invalid_argument&) {
            return false;
        } catch (const std::out_of_range&) {
            return false;
        }
        variable.addTerm(term);
    }
    return true;
}

bool FuzzySystem::readRules(std::istream& stream, const std::string& header)
{
    // The header's tokens are searched from its first '[', so any text may follow the keyword.
    std::string::size_type pos = header.find('[');
    int32_t count = 0;
    try {
        count = toInteger(nextToken(header, "[]", pos));
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
    skipBlanks(header, pos);
    const std::string composition = nextToken(header, "[]", pos);
    skipBlanks(header, pos);
    const std::string inference = nextToken(header, "[]", pos);
    skipBlanks(header, pos);
    const std::string defuzzifier = nextToken(header, "[]", pos);
    CompositionType compositionCode;
    InferenceType inferenceCode;
    DefuzzifierType defuzzifierCode;
    if (!compositionFromWord(composition, compositionCode) || !inferenceFromWord(inference, inferenceCode)
        || !defuzzifierFromWord(defuzzifier, defuzzifierCode))
        return false;
    // Kept even if a rule line fails below: clear() leaves the codes alone.
    compositionType = compositionCode;
    inferenceType = inferenceCode;
    defuzzifierType = defuzzifierCode;

    int32_t i = 0;
    std::string t;
    while (nextSectionLine(stream, count, i, t)) {
        const std::string::size_type f = t.find("if");
        const std::string::size_type h = t.find("then");
        if (f == std::string::npos || h == std::string::npos)
            return false;
        // "if" and "then" are the first occurrences of those letters anywhere in the line.
        const std::string ant = trim(h < f + 2 ? t.substr(f + 2) : t.substr(f + 2, h - f - 2), " ");
        const std::string con = trim(t.substr(h + 4), " ");
        if (ant.empty() || con.empty())
            return false;

        Rule::Antecedents clauses;
        std::string::size_type p = 0;
        for (;;) {
            const std::string clause = nextToken(ant, "()", p);
            const std::string::size_type q = p;
            if (q == std::string::npos || q < clause.size() + 2 || ant[q - clause.size() - 2] != '(' ||
                ant[q - 1] != ')')
                return false;
            std::string v, m;
            Variable* variable = nullptr;
            Term* term = nullptr;
            if (!resolveClause(variables, clause, v, m, variable, term))
                return false;
            // The first clause of a key stays (a repeated clause counts once).
            clauses.emplace(v + "_" + m, std::make_pair(variable, term));
            const std::string connector = nextToken(ant, " ", p);
            if (connector.empty())
                break;
            if (connector != "and")
                return false;
        }

        p = 0;
        const std::string clause = nextToken(con, "()", p);
        const std::string::size_type q = p;
        if (q == std::string::npos || q < clause.size() + 2 || con[q - clause.size() - 2] != '(' || con.back() != ')')
            return false;
        std::string v, m;
        Variable* variable = nullptr;
        Term* term = nullptr;
        if (!resolveClause(variables, clause, v, m, variable, term))
            return false;

        const auto stored = rules.emplace(v, Rule(i, clauses, variable, term));
        variable->setOperators(compositionType, inferenceType, defuzzifierType);
        variable->addRule(stored->second);
    }
    return true;
}
