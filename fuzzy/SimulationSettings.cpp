#include "fuzzy/SimulationSettings.h"

#include "fuzzy/TextTokens.h"

#include <fstream>

const std::string compositionTypeSection = ".compositionType";
const std::string inferenceTypeSection = ".inferenceType";
const std::string defuzzifierTypeSection = ".defuzzifierType";

namespace {

bool startsWith(const std::string& line, const std::string& keyword)
{
    return line.compare(0, keyword.size(), keyword) == 0;
}

// The word starts after the line's first '[' (further brackets skipped); without a '[' the
// search starts at 0 and the word begins with the keyword's point, which no option accepts.
std::string bracketedWord(const std::string& line)
{
    std::string::size_type pos = line.find('[') + 1;
    return nextToken(line, "[]", pos);
}

} // namespace

bool SimulationSettings::readSettingsFile(std::string filePath)
{
    std::ifstream file(filePath);
    if (!file.good())
        return false;
    std::string line;
    for (;;) {
        std::getline(file, line);
        if (!line.empty() && line[0] == '.') {
            bool accepted = true;
            if (startsWith(line, compositionTypeSection))
                accepted = readCompositionType(line);
            else if (startsWith(line, inferenceTypeSection))
                accepted = readInferenceType(line);
            else if (startsWith(line, defuzzifierTypeSection))
                accepted = readDefuzzifierType(line);
            if (!accepted)
                return false;
        }
        if (!file.good()) {
            // A read error (a directory, an I/O fault) means the file was not read to its end.
            if (file.bad())
                return false;
            path = filePath;
            return true;
        }
    }
}

bool SimulationSettings::readCompositionType(std::string line)
{
    return compositionFromWord(bracketedWord(line), compositionType);
}

bool SimulationSettings::readInferenceType(std::string line)
{
    return inferenceFromWord(bracketedWord(line), inferenceType);
}

bool SimulationSettings::readDefuzzifierType(std::string line)
{
    return defuzzifierFromWord(bracketedWord(line), defuzzifierType);
}
