// The rows of the parameter panel. They point into one World, so they are rebuilt for every new
// World; only "Draw:" belongs to the application and keeps its value across iterations.

#include <string>
#include <vector>

#include "app/BrindleApp.h"
#include "world/World.h"

void BrindleApp::rebuildParams(World* w)
{
    // The first label of each list is " - ", not an empty text.
    const std::vector<std::string> centroidLabels = {" - ", "Prey", "Group"};
    const std::vector<std::string> colorLabels = {" - ", "Risk", "Group", "State"};
    const bool readOnly = true;

    paramsPanel->clear();
    paramsPanel->addParam("Draw:", &drawEnabled, !readOnly);
    paramsPanel->addParam("Draw interactions:", &w->drawInteractions, !readOnly);
    paramsPanel->addParam("Draw centroid:", centroidLabels, &w->centroidMode, "", !readOnly);
    paramsPanel->addParam("Color coding:", colorLabels, &w->colorCoding, "", !readOnly);
    paramsPanel->addSeparator("", "");
    paramsPanel->addParam("Prey energy:", &w->avgPreyEnergy, readOnly);
    paramsPanel->addParam("Prey NND:", &w->avgPreyNND, readOnly);
    paramsPanel->addParam("Prey density:", &w->avgPreyDensity, readOnly);
    paramsPanel->addParam("Prey collisions:", &w->preyCollisions, readOnly);
    paramsPanel->addParam("Prey polarization:", &w->preyPolarization, readOnly);
    paramsPanel->addParam("Prey momentum:", &w->preyMomentum, readOnly);
    paramsPanel->addParam("Prey deaths:", &w->preyDeaths, readOnly);
    paramsPanel->addSeparator("", "");
    paramsPanel->addParam("Predator energy:", &w->avgPredatorEnergy, readOnly);
    paramsPanel->addParam("Predators enabled:", &w->predatorsEnabled, !readOnly);
}
