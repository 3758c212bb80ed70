/*
 * Runs one modal insert dialog over seven loudspeaker pages: the chooser's text picks a row of a
 * switch table, and that row names the page, the steps to run and the name to show. The pages are
 * built once in the constructor, kept hidden, and share one layout through their content widgets.
 * Their signals reach the dialog through string tables resolved at run time. The buttons, the
 * layer chooser and the Return key act on the current page, which is null until a first switch.
 * Closing removes the previews and hides the dialog, so the same pages serve the next showing.
 */
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynLSInsert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QShowEvent>

using Kind = ZynLSInsertPageKind;

namespace {

const QString kAxisLimitsWarning
    = QStringLiteral("Objects cannot be inserted outside Model View Axis Limits");

// The chooser's texts in the order it offers them.
const char* const kKindTexts[] = { "Flown Loudspeaker System", "Groundstacked Loudspeaker System",
    "Gradient Flown Subwoofer Array", "Point Source Array System", "N-Point Source Array System",
    "Individual Loudspeaker", "VESK Loudspeaker System", "Uncoupled Array" };

// What the page switch does for one chooser text: the page, the steps before
// the name is set and after the content is shown, and the applied flag.
enum Step : unsigned {
    // The bit values carry no order. RunSteps decides it, and there SingleMode runs ahead of
    // RefreshModels although its bit is higher.
    RefreshModels = 1u << 0,
    SingleMode = 1u << 1,
    UncoupledMode = 1u << 2,
    RiggingStatus = 1u << 3,
    ElectricalStatus = 1u << 4,
    Recalculate = 1u << 5,
    ResetCamera = 1u << 6,
};

// One row of the page switch. It points at the flag and the name instead of copying them, so each
// switch reads their values of that moment.
struct KindSwitch
{
    const char* text; // null: any other text
    Kind page;
    unsigned before;
    bool riggingReport;
    unsigned after;
    // False makes the switch show the default name and a new preview; true makes it show the name
    // of what was inserted.
    bool* applied;
    // Null for the kinds whose name comes from the anchor of the page's inserted system.
    const QString* lastName; // the individual kinds name their last insertion
};

// The row with the null text matches any text and must stay last, or the rows after it would not
// be reached. Two rows use the Individual page: one sets uncoupled mode 0, the other mode 1, and
// each has its own flag and last name.
const KindSwitch kSwitches[] = {
    { "Groundstacked Loudspeaker System", Kind::GroundStacked, 0, true,
        RefreshModels | RiggingStatus | ResetCamera, &groundStackedLSApplied, nullptr },
    { "Point Source Array System", Kind::PointSource, RefreshModels, false,
        RiggingStatus | Recalculate | ResetCamera, &pointSourceLSApplied, nullptr },
    { "N-Point Source Array System", Kind::NPointSource, 0, false, RiggingStatus | ResetCamera,
        &nPointSourceLSApplied, nullptr },
    { "Gradient Flown Subwoofer Array", Kind::Gradient, 0, true, RefreshModels | RiggingStatus | ResetCamera,
        &gradientLSApplied, nullptr },
    { "Individual Loudspeaker", Kind::Individual, SingleMode | RefreshModels, false,
        ElectricalStatus | ResetCamera, &individualLSApplied, &lastIndividualLSName },
    { "VESK Loudspeaker System", Kind::Column, 0, false, ElectricalStatus | ResetCamera, &veskLSApplied,
        nullptr },
    { "Uncoupled Array", Kind::Individual, UncoupledMode, false, ElectricalStatus | ResetCamera,
        &uncoupledArrayApplied, &lastUncoupledArrayName },
    { nullptr, Kind::Flown, RefreshModels, true, RiggingStatus | ResetCamera, &flownLSApplied, nullptr },
};

// The first matching row wins. "Flown Loudspeaker System" has no row of its own and ends at the
// null row, as does the empty text of a cleared chooser.
const KindSwitch& SwitchFor(const QString& text)
{
    for (const KindSwitch& entry : kSwitches) {
        if (!entry.text || text == QLatin1String(entry.text))
            return entry;
    }
    // The null row already ends the loop; this return just gives the function a value on the
    // remaining path.
    return kSwitches[std::size(kSwitches) - 1];
}

// Runs the chosen steps in the order of the tests below. The uncoupled mode is set before the
// model list is refreshed, and the camera is reset last, after any recalculation. A new step has
// to be placed here with that order in mind.
void RunSteps(ZynLSInsertBase* page, unsigned steps)
{
    if (steps & SingleMode)
        page->SetUncoupledArrayMode(0);
    if (steps & UncoupledMode)
        page->SetUncoupledArrayMode(1);
    if (steps & RefreshModels)
        page->RefreshModelList();
    if (steps & RiggingStatus)
        page->UpdateRiggingStatus();
    if (steps & ElectricalStatus)
        page->UpdateElectricalStatus();
    if (steps & Recalculate)
        page->RecalculateArray();
    if (steps & ResetCamera)
        page->ResetPreviewCamera();
}

// A page signal forwarded as a dialog signal with the same arguments.
struct SignalRow
{
    // The page whose meta-object is searched for pageSignal.
    Kind page;
    const char* pageSignal;
    const char* dialogSignal;
};

// The signatures are text because the dialog knows its pages just as ZynLSInsertBase, which leaves
// the compiler unable to check them. A misspelt page signal shows up as a debug log line and a
// missing connection. Both signatures of a row need compatible arguments; many page signals may
// feed one dialog signal.
const SignalRow kSignalRows[] = {
    { Kind::Flown, "FlownLoudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::GroundStacked, "groundLoudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::Gradient, "gradientLoudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::PointSource, "pointSourceInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::NPointSource, "nPointSourceInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::Individual, "individualLSInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::Column, "individualLSInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
        "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)" },
    { Kind::Column, "insertVESKSignalProcessor(QString,QString)",
        "insertVESKSignalProcessor(QString,QString)" },
    // The flown page's array pointer is converted (see FlownArrayForwarder).
    { Kind::GroundStacked, "LoudspeakerUpdatedFromObjSettingsGS(ZynSystemLoudSpeakerArray*)",
        "loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*)" },
    { Kind::PointSource, "LoudspeakerUpdatedFromObjSettingsPS(ZynSystemLoudSpeakerArray*)",
        "loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*)" },
    { Kind::NPointSource, "LoudspeakerUpdatedFromObjSettingsNPS(ZynSystemLoudSpeakerArray*)",
        "loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*)" },
    { Kind::Gradient, "LoudspeakerUpdatedFromObjSettingsGradient(ZynSystemLoudSpeakerArray*)",
        "loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*)" },
    { Kind::Flown, "UpdateApplySettings()", "UpdateApplySettings()" },
    { Kind::GroundStacked, "UpdateApplySettingsGS()", "UpdateApplySettings()" },
    { Kind::PointSource, "UpdateApplySettingsPS()", "UpdateApplySettings()" },
    { Kind::NPointSource, "UpdateApplySettingsNPS()", "UpdateApplySettings()" },
    { Kind::Gradient, "UpdateApplySettingsGradient()", "UpdateApplySettings()" },
    { Kind::Column, "UpdateApplySettings()", "UpdateApplySettings()" },
    { Kind::Individual, "UpdateApplySettings()", "UpdateApplySettings()" },
    { Kind::GroundStacked, "ModelsChangedUpdateGS(ZynSystemLoudSpeakerArray*)",
        "modelsChangedUpdate(ZynSystemLoudSpeakerArray*)" },
    { Kind::PointSource, "ModelsChangedUpdatePS(ZynSystemLoudSpeakerArray*)",
        "modelsChangedUpdate(ZynSystemLoudSpeakerArray*)" },
    { Kind::NPointSource, "ModelsChangedUpdateNPS(ZynSystemLoudSpeakerArray*)",
        "modelsChangedUpdate(ZynSystemLoudSpeakerArray*)" },
    { Kind::Gradient, "ModelsChangedUpdateGradient(ZynSystemLoudSpeakerArray*)",
        "modelsChangedUpdate(ZynSystemLoudSpeakerArray*)" },
    { Kind::Flown, "ElectricalConsumptionValueChanged(int)", "ElectricalConsumptionValueChanged(int)" },
    { Kind::Individual, "electricalConsumptionValueChanged(int)", "ElectricalConsumptionValueChanged(int)" },
    { Kind::GroundStacked, "ElectricalConsumptionValueChangedGS(int)",
        "ElectricalConsumptionValueChanged(int)" },
    { Kind::PointSource, "ElectricalConsumptionValueChangedPS(int)",
        "ElectricalConsumptionValueChanged(int)" },
    { Kind::NPointSource, "ElectricalConsumptionValueChangedNPS(int)",
        "ElectricalConsumptionValueChanged(int)" },
    { Kind::Gradient, "ElectricalConsumptionValueChangedGradient(int)",
        "ElectricalConsumptionValueChanged(int)" },
    { Kind::Flown, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::Gradient, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::PointSource, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::NPointSource, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::Individual, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::Column, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::GroundStacked, "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)" },
    { Kind::Flown, "flownSpeakerNameChanged(QString,QString)", "speakerNameChanged(QString,QString)" },
    { Kind::GroundStacked, "GroundStackSpeakerNameChanged(QString,QString)",
        "speakerNameChanged(QString,QString)" },
    { Kind::Gradient, "GradientSpeakerNameChanged(QString,QString)", "speakerNameChanged(QString,QString)" },
    { Kind::Individual, "IndividualSpeakerNameChanged(QString,QString)",
        "speakerNameChanged(QString,QString)" },
    { Kind::Column, "IndividualSpeakerNameChanged(QString,QString)", "speakerNameChanged(QString,QString)" },
    { Kind::PointSource, "PointSourceSpeakerNameChanged(QString,QString)",
        "speakerNameChanged(QString,QString)" },
    { Kind::NPointSource, "NPointSourceSpeakerNameChanged(QString,QString)",
        "speakerNameChanged(QString,QString)" },
    { Kind::Gradient, "DelayCheckBoxClicked(bool,double,QString,QString,QString,QString)",
        "DelayCheckBoxClicked(bool,double,QString,QString,QString,QString)" },
    { Kind::Column, "ModelsChangedUpdateVesk(QString,QString)", "modelsChangedUpdateVesk(QString,QString)" },
    { Kind::Individual, "IndividualSpeakerApply(QStringList)", "individualLoudspeakerApply(QStringList)" },
};

// Page signals that end the dialog's use, and those that set its name field.
const SignalRow kSlotRows[] = {
    { Kind::Flown, "FlownLSCancel()", "CancelOtherLS()" },
    { Kind::Individual, "IndividualLSCancel()", "CancelOtherLS()" },
    { Kind::Column, "IndividualLSCancel()", "CancelOtherLS()" },
    { Kind::Gradient, "GradientLSCancel()", "CancelOtherLS()" },
    { Kind::GroundStacked, "GroundStackedLSCancel()", "CancelOtherLS()" },
    { Kind::PointSource, "PointSourceLSCancel()", "CancelOtherLS()" },
    { Kind::NPointSource, "nPointSourceLSCancel()", "CancelOtherLS()" },
    { Kind::GroundStacked, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
    { Kind::Individual, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
    { Kind::Column, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
    { Kind::PointSource, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
    { Kind::NPointSource, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
    { Kind::Gradient, "LoudSpeakerNameChanged(QString)", "onSpeakerNameChanged(QString)" },
};

// Without a log writer the line is dropped, so callers need no check of their own.
void LogLine(ZYN_LOG_LEVELS level, const QString& text)
{
    if (ZynLogWriter* writer = ZynLogWriter::GetWriter())
        writer->WriteLog(level, text);
}

} // namespace

// Passes the flown page's array, a ZynFlownLoudSpeakerArray, on as the
// dialog's ZynSystemLoudSpeakerArray.
class ZynFlownArrayForwarder : public QObject
{
    Q_OBJECT

public:
    // The dialog is also the parent, so Qt deletes the forwarder with it and m_dialog stays valid
    // for the forwarder's whole life.
    explicit ZynFlownArrayForwarder(ZynLSInsert* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    { }

public slots:
    // The emit converts the pointer to the base class. A direct connection cannot do this, because
    // Qt compares the argument types by name and does not know that one class derives from the
    // other.
    void forward(ZynFlownLoudSpeakerArray* array) { emit m_dialog->loudspeakerUpdatedFromObjSettings(array); }

private:
    ZynLSInsert* m_dialog;
};

// Builds the form, then the pages, then the connections. ConnectPages reads the meta-objects of
// the finished pages, so it has to come last.
ZynLSInsert::ZynLSInsert(QWidget* parent, const ZynLSInsertPageFactory& factory)
    : QDialog(parent)
    , ui(new Ui::ZynLSInsert)
{
    // Registration lets Qt copy and store arguments of these types by name, which queued
    // connections of the forwarded signals depend on.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    qRegisterMetaType<std::string>();

    // The generated setup also connects the on_... slots by object name, so renaming a widget in
    // the form cuts off its slot here.
    ui->setupUi(this);
    // CustomizeWindowHint turns off the default decorations, leaving the title and close button
    // listed here.
    setWindowFlags(Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    for (QComboBox* combo :
        { static_cast<QComboBox*>(ui->pageSwitch), static_cast<QComboBox*>(ui->layersComboBox) }) {
        // A combo box does not take ownership of its delegate; the parent set here is what deletes
        // it.
        auto* delegate = new ZynComboBoxDelegate();
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }

    // An empty factory means the real pages; a caller can pass its own to supply other pages.
    const ZynLSInsertPageFactory& make = factory ? factory : ZynLSInsertPageFactory(CreateLSInsertPage);
    for (Kind kind : { Kind::Flown, Kind::Gradient, Kind::PointSource, Kind::NPointSource, Kind::Individual,
             Kind::Column, Kind::GroundStacked }) {
        ZynLSInsertBase* created = make(kind, this);
        // A factory may return null for a kind. The placeholder fills that slot, which is why the
        // loops over the pages can call them without a null check.
        if (!created)
            created = new ZynLSInsertPlaceholder(kind, this);
        // The page widget itself stays hidden. The switch shows the widget from GetInsertWidget in
        // the dialog's layout instead.
        created->hide();
        m_pages[size_t(kind)] = created;
    }
    ConnectPages();
}

ZynLSInsert::~ZynLSInsert()
{
    // Deletes the struct of widget pointers, not the widgets, which belong to the dialog. The
    // pages are then deleted by hand before the base class deletes its remaining children; a
    // deleted child leaves its parent's list, so none is deleted twice.
    delete ui;
    ui = nullptr;
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::Column, Kind::Individual, Kind::NPointSource,
             Kind::PointSource, Kind::Gradient }) {
        delete m_pages[size_t(kind)];
        m_pages[size_t(kind)] = nullptr;
    }
}

ZynLSInsertBase* ZynLSInsert::GetPage(ZynLSInsertPageKind kind) const
{
    return page(kind);
}

// Turns the rows of both tables into connections. It is meant to run once: a second call would
// connect every row again and deliver each signal twice.
void ZynLSInsert::ConnectPages()
{
    const QMetaObject* own = metaObject();
    auto connectRow = [&](const SignalRow& row, bool toSignal) {
        ZynLSInsertBase* source = page(row.page);
        const QMetaObject* meta = source->metaObject();
        const int signal = meta->indexOfSignal(QMetaObject::normalizedSignature(row.pageSignal));
        // A placeholder or substitute page may lack the signal. The row is skipped with a debug
        // line and the other rows are still connected.
        if (signal < 0) {
            LogLine(ZYN_LOG_DEBUG,
                QStringLiteral("ZynLSInsert: page %1 has no signal %2")
                    .arg(QLatin1String(meta->className()), QLatin1String(row.pageSignal)));
            return;
        }
        const QByteArray target = QMetaObject::normalizedSignature(row.dialogSignal);
        // Forwarded signals and slots are looked up separately. A name the dialog lacks gives
        // index -1, hence an invalid method, and the failed connect below is logged as an error.
        const int index = toSignal ? own->indexOfSignal(target) : own->indexOfSlot(target);
        if (!connect(source, meta->method(signal), this, own->method(index)))
            LogLine(ZYN_LOG_ERROR,
                QStringLiteral("ZynLSInsert: could not connect %1").arg(QLatin1String(row.pageSignal)));
    };
    for (const SignalRow& row : kSignalRows)
        connectRow(row, true);
    for (const SignalRow& row : kSlotRows)
        connectRow(row, false);

    // The flown page reports its own array type.
    ZynLSInsertBase* flown = page(Kind::Flown);
    // This signal carries the derived array type, so it has no row in the table and goes through
    // the forwarder.
    const char* flownUpdated = "loudspeakerUpdatedFromObjSettings(ZynFlownLoudSpeakerArray*)";
    const int signal = flown->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(flownUpdated));
    if (signal < 0) {
        LogLine(ZYN_LOG_DEBUG,
            QStringLiteral("ZynLSInsert: page %1 has no signal %2")
                .arg(QLatin1String(flown->metaObject()->className()), QLatin1String(flownUpdated)));
        // Leaves the whole method, so a connection added below this block would be lost whenever
        // the flown page lacks the signal.
        return;
    }
    auto* forwarder = new ZynFlownArrayForwarder(this);
    const QMetaObject* forwarderMeta = forwarder->metaObject();
    connect(flown, flown->metaObject()->method(signal), forwarder,
        forwarderMeta->method(forwarderMeta->indexOfSlot("forward(ZynFlownLoudSpeakerArray*)")));
}

// Chooser and pages --------------------------------------------------------------

void ZynLSInsert::ApplyProjectMode(int mode)
{
    // The flown page is the one page told the mode; for the others it just decides which texts are
    // offered.
    page(Kind::Flown)->ApplyProjectMode(mode);
    // Saved first, because clearing the chooser loses the selection. The chooser's signals are not
    // blocked, so clearing and refilling can run the page switch on the way.
    const QString chosen = ui->pageSwitch->currentText();
    ui->pageSwitch->clear();
    for (const char* text : kKindTexts)
        ui->pageSwitch->addItem(QString::fromLatin1(text));
    QStringList removed;
    // From the eight texts, mode 2 leaves six and mode 1 leaves seven; any other mode keeps all
    // eight.
    if (mode == 2)
        removed
            = QStringList { QStringLiteral("VESK Loudspeaker System"), QStringLiteral("Uncoupled Array") };
    else if (mode == 1)
        removed = QStringList { QStringLiteral("VESK Loudspeaker System") };
    for (const QString& text : removed) {
        const int index = ui->pageSwitch->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            ui->pageSwitch->removeItem(index);
    }
    // A choice the new mode removed is not found, and the first text stays selected. With the VESK
    // system chosen and mode 1 applied, for example, the chooser ends on the flown system.
    if (!chosen.isEmpty()) {
        const int index = ui->pageSwitch->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            ui->pageSwitch->setCurrentIndex(index);
    }
}

void ZynLSInsert::on_pageSwitch_currentIndexChanged(const QString& text)
{
    // The contents share one layout, so all are hidden before one is shown; otherwise the previous
    // page would stay visible beside the new one.
    for (Kind kind : { Kind::Flown, Kind::PointSource, Kind::NPointSource, Kind::Gradient, Kind::Individual,
             Kind::Column, Kind::GroundStacked }) {
        if (QWidget* content = page(kind)->GetInsertWidget())
            content->hide();
    }
    ui->riggingReportBtn->hide();
    // Null until the new content is in the layout. The button and layer slots test this pointer
    // and do nothing meanwhile.
    m_currentPage = nullptr;

    const KindSwitch& entry = SwitchFor(text);
    ZynLSInsertBase* current = page(entry.page);
    QWidget* content = current->GetInsertWidget();
    if (content) {
        // Removing first keeps a page that is chosen again from getting a second layout entry. For
        // a widget not yet in the layout the removal does nothing.
        ui->verticalLayout_66->removeWidget(content);
        ui->verticalLayout_66->addWidget(content);
    }
    m_currentPage = current;

    const QString defaultName = current->GetDefaultSystemName();
    RunSteps(current, entry.before);
    // An unapplied kind starts with its default name and a preview. An applied one gets the name
    // of its last insertion and no new preview; if the page has no inserted system, the name field
    // keeps its text.
    if (!*entry.applied) {
        ui->insertObjectName->setText(defaultName);
        current->ShowPreview();
    } else if (ZynSystemLoudSpeakerArray* inserted = current->GetInsertedSystem()) {
        if (entry.lastName)
            ui->insertObjectName->setText(*entry.lastName);
        else if (inserted->GetAnchor())
            ui->insertObjectName->setText(inserted->GetAnchor()->GetName());
    }

    if (content)
        content->show();
    ui->riggingReportBtn->setVisible(entry.riggingReport);
    RunSteps(current, entry.after);

    // This is a warning and no veto: the page stays selected even when it lies outside the limits.
    if (!current->IsInsideAxisLimits())
        ShowAxisLimitsWarning();
    ui->pageSwitch->repaint();
}

void ZynLSInsert::RefreshLayers()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Without an active project the chooser keeps its present entries.
    if (!project)
        return;
    const QStringList names = project->GetInsertableLayerNames();
    const QString currentLayer = project->GetCurrentLayerName();
    // Blocked so that refilling does not call SetPreviewLayer for passing selections. The earlier
    // state is restored at the end instead of plain false, so a block set by a caller survives.
    const bool blocked = ui->layersComboBox->blockSignals(true);
    ui->layersComboBox->clear();
    ui->layersComboBox->addItems(names);
    const int index = names.indexOf(currentLayer);
    // If the project's current layer is not insertable, it is not in the list and the first name
    // stays selected.
    if (index >= 0)
        ui->layersComboBox->setCurrentIndex(index);
    ui->layersComboBox->blockSignals(blocked);
}

void ZynLSInsert::SetInsertPosition(ZynCommonUtils::Point3D point)
{
    // The point comes in metres while the pages take display units. With feet the factor is about
    // 3.28, so x = 2 m is passed as about 6.56. The point is a copy, so the caller's values stay
    // unchanged.
    const double factor = ZynUnitManager::MetresToDisplay();
    for (double& value : point)
        value *= factor;
    // Hidden pages get the position too, so choosing another kind keeps the insert point.
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::Gradient, Kind::PointSource,
             Kind::NPointSource, Kind::Individual, Kind::Column })
        page(kind)->SetReferencePosition(point[0], point[1], point[2]);
}

void ZynLSInsert::ResetInsertPosition()
{
    // Zero is the same in every length unit, so no conversion is needed.
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::Gradient, Kind::PointSource,
             Kind::NPointSource, Kind::Individual, Kind::Column })
        page(kind)->SetReferencePosition(0.0, 0.0, 0.0);
}

void ZynLSInsert::ResetPages()
{
    // With the applied flags cleared, the next switch takes the branch that builds a preview,
    // replacing those deleted here.
    ClearLSAppliedFlags();
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::Gradient, Kind::PointSource,
             Kind::NPointSource, Kind::Individual, Kind::Column })
        page(kind)->DeletePreviewObject();
}

void ZynLSInsert::ReloadPages()
{
    for (Kind kind : { Kind::Flown, Kind::PointSource, Kind::GroundStacked, Kind::Gradient, Kind::Individual,
             Kind::Column, Kind::NPointSource }) {
        if (ZynLSInsertBase* each = page(kind))
            each->LoadDefaults();
    }
}

void ZynLSInsert::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    // Hidden pages are updated as well: they are kept between uses and would otherwise go on
    // offering the old names.
    for (Kind kind : { Kind::Flown, Kind::PointSource, Kind::GroundStacked, Kind::Gradient, Kind::Individual,
             Kind::Column, Kind::NPointSource })
        page(kind)->UpdateOutputChannelOptions(renames);
}

void ZynLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    for (Kind kind : { Kind::Flown, Kind::PointSource, Kind::GroundStacked, Kind::Gradient, Kind::Individual,
             Kind::Column, Kind::NPointSource })
        page(kind)->UpdateProcessorOptions(renames);
}

bool ZynLSInsert::CheckAxisLimits()
{
    // No current page counts as not inside, and no warning is shown for it.
    if (!m_currentPage)
        return false;
    const bool inside = m_currentPage->IsInsideAxisLimits();
    if (!inside)
        ShowAxisLimitsWarning();
    return inside;
}

void ZynLSInsert::ShowAxisLimitsWarning() const
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, kAxisLimitsWarning, QString(), -1);
}

// Host fields ----------------------------------------------------------------------

QString ZynLSInsert::GetLayerName() const
{
    return ui->layersComboBox->currentText();
}

QString ZynLSInsert::GetSystemName() const
{
    // Outer blanks are cut, so a field holding just blanks gives an empty name.
    return ui->insertObjectName->text().trimmed();
}

void ZynLSInsert::SetLayerName(const QString& name)
{
    // An unknown layer leaves the selection alone. A real change goes through the chooser's slot
    // and so updates the preview layer too.
    const int index = ui->layersComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->layersComboBox->setCurrentIndex(index);
}

void ZynLSInsert::onSpeakerNameChanged(const QString& name)
{
    // Setting the text from code does not emit textEdited, so a name sent by a page is not taken
    // for typing.
    ui->insertObjectName->setText(name);
}

// Typing needs no action, since GetSystemName reads the field when the name is wanted.
void ZynLSInsert::on_insertObjectName_textEdited(const QString&) { }

void ZynLSInsert::on_layersComboBox_currentIndexChanged(int)
{
    if (m_currentPage)
        m_currentPage->SetPreviewLayer();
}

// Buttons, keys and closing -----------------------------------------------------------

void ZynLSInsert::on_okBtn_clicked()
{
    // The batch must be a named object: it lives until the method returns and so spans everything
    // onAccept does, whereas a temporary would end on this line.
    const ZynRenderBatch batch;
    if (m_currentPage)
        m_currentPage->onAccept();
}

void ZynLSInsert::on_cancelBtn_clicked()
{
    // The page cancels first, while its preview still exists; close() then leads to closeEvent,
    // which removes the previews of all pages.
    if (m_currentPage)
        m_currentPage->onCancel();
    close();
}

void ZynLSInsert::on_applyBtn_clicked()
{
    const ZynRenderBatch batch;
    if (m_currentPage)
        m_currentPage->onApply();
}

void ZynLSInsert::on_revertBtn_clicked()
{
    if (m_currentPage)
        m_currentPage->onRevert();
}

void ZynLSInsert::on_riggingReportBtn_clicked()
{
    if (m_currentPage)
        m_currentPage->onRiggingReport();
}

void ZynLSInsert::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift counts even together with other keys, so Shift+Ctrl+Return accepts and Ctrl+Return
    // does not. The keypad's Enter is a different key code and is ignored.
    const bool plainOrShift = modifiers == Qt::NoModifier || (modifiers & Qt::ShiftModifier);
    if (event->key() == Qt::Key_Return && plainOrShift && m_currentPage
        && ZynProjectManager::GetInstance()->GetActiveProject())
        m_currentPage->onAccept();
    // Nothing else: Escape does not close the dialog.
}

void ZynLSInsert::RemovePreviewObjects()
{
    // Two passes: the flags are cleared and every page's preview object deleted before
    // RemovePreviewObject is called on the first page.
    ResetPages();
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::PointSource, Kind::NPointSource,
             Kind::Individual, Kind::Gradient, Kind::Column })
        page(kind)->RemovePreviewObject();
}

void ZynLSInsert::CancelOtherLS()
{
    // close() runs the same removal again through closeEvent, so the page methods it calls must
    // tolerate being called twice in a row.
    RemovePreviewObjects();
    close();
}

void ZynLSInsert::closeEvent(QCloseEvent* event)
{
    RemovePreviewObjects();
    hide();
    // Ignoring the event stops Qt from closing the dialog itself, and close() returns false.
    // hide() alone takes it off the screen.
    event->ignore();
}

void ZynLSInsert::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The gradient and N-point pages are absent here; their rows in the switch table update the
    // rigging status when they are chosen.
    for (Kind kind : { Kind::Flown, Kind::GroundStacked, Kind::PointSource })
        page(kind)->UpdateRiggingStatus();
    for (Kind kind : { Kind::Individual, Kind::Column })
        page(kind)->UpdateElectricalStatus();
    // Called directly because the chooser emits nothing when its index is unchanged. Closing
    // removed the previews, and this call builds the current page's preview again.
    on_pageSwitch_currentIndexChanged(ui->pageSwitch->currentText());
}

#include "ZynLSInsert.moc"
