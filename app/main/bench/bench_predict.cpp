// Predict on the real main window with a show's loudspeakers over one floor:
// 100 individual loudspeakers inserted through Insert > Loudspeaker System
// (3 m up, 2 m apart, on the first output of the project's processor), a
// 20 m x 20 m floor with its Predict box, one Predict that writes the
// directivity file, then Predict from the tool bar in alternate runs with the
// project's defaults (dithering on, by 0 %) and with dithering unticked, from
// the click until the map is shown. Prints each run and the median of the
// defaults' time over that of the run without dithering beside it.
// Run through scripts/bench-predict.sh (a private HOME and an X server).
#include "IndividualInsertDriver.h"
#include "PredictionRoad.h"

#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynWelcomePage.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynWelcomePage.h"

#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLoudspeakers = 100;
constexpr int kRounds = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

bool InsertLoudspeaker(ZynHomePage* window, int n)
{
    ZynLSInsert* dialog = OpenInsertPage(*window, "Individual Loudspeaker");
    if (!dialog || !dialog->isVisible())
        return false;
    IndividualField(dialog, "xRefPos")->setValue(-9.0 + 2.0 * (n % 10));
    IndividualField(dialog, "yRefPos")->setValue(-9.0 + 2.0 * (n / 10));
    IndividualField(dialog, "zRefPos")->setValue(3.0);
    IndividualElementCombo(dialog, 1)->setCurrentText("ALDREN 816 1");
    IndividualElementCombo(dialog, 2)->setCurrentIndex(1);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    return window->GetForm()->LoudSpeakerTable->model()->rowCount() == n + 1;
}

// Seconds from the click on Predict until the map is shown; -1 on a failure.
double TimedPredict(ZynHomePage* window)
{
    const auto start = std::chrono::steady_clock::now();
    if (!PredictionRoadFixture::Predict(window, 600000))
        return -1;
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ZynProject* project = window->GetActiveProject();
    return project && ViewShowsPressureMap(project->GetPredictionData()) ? seconds : -1;
}

int Run()
{
    PredictionRoadFixture road;
    road.Prepare();
    ZynHomePage* window = road.Start();
    if (!window)
        return 1;
    ZynWelcomePage* welcome = window->GetWelcomePage();
    if (!QTest::qWaitFor([welcome] { return welcome && welcome->isVisible(); }, 5000))
        return 1;
    QTest::mouseClick(welcome->GetForm()->createNewBtn, Qt::LeftButton);
    ZynProjectProperties* properties = window->GetProjectProperties();
    if (!QTest::qWaitFor([properties] { return properties->isVisible(); }, 5000))
        return 1;
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    window->GetForm()->actionNew_Project->trigger();
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    ZynProject* project = window->GetActiveProject();
    if (!project)
        return 1;
    for (int n = 0; n < kLoudspeakers; ++n)
        if (!InsertLoudspeaker(window, n)) {
            std::fprintf(stderr, "loudspeaker %d not inserted\n", n + 1);
            return 1;
        }
    const QString missing = PredictionRoadFixture::InsertFloor(window, 20.0, 20.0, 0.0);
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "floor not inserted: %s\n", qPrintable(missing));
        return 1;
    }
    ZynProjectSettings* settings = project->GetSettings();
    std::printf("new project: dithering %s, by %s %%\n", settings->useDithering ? "on" : "off",
        qPrintable(settings->ditherPercent));
    const double first = TimedPredict(window);
    std::printf("first Predict (writes the directivity file): %.2f s\n", first);
    const bool defaultDithering = settings->useDithering;
    std::vector<double> defaults, off, ratios;
    for (int round = 0; round < kRounds; ++round) {
        settings->useDithering = defaultDithering;
        const double withDefaults = TimedPredict(window);
        settings->useDithering = false;
        const double without = TimedPredict(window);
        if (withDefaults < 0 || without < 0) {
            std::fprintf(stderr, "a Predict did not end with a map\n");
            return 1;
        }
        std::printf(
            "round %d: defaults %.3f s, dithering unticked %.3f s\n", round + 1, withDefaults, without);
        defaults.push_back(withDefaults);
        off.push_back(without);
        ratios.push_back(withDefaults / without);
    }
    settings->useDithering = defaultDithering;
    const QStringList complaints = road.Finish();
    for (const QString& complaint : complaints)
        std::fprintf(stderr, "%s\n", qPrintable(complaint));
    const double ratio = Median(ratios);
    std::printf("Predict, %d loudspeakers over one floor: defaults %.3f s, dithering unticked %.3f s (medians"
                " of %d); defaults %.2f times the unticked time (goal <= 1.2: %s)\n",
        kLoudspeakers, Median(defaults), Median(off), kRounds, ratio, ratio <= 1.2 ? "met" : "NOT MET");
    return ratio <= 1.2 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Run();
}
