// The insert dialog over recording pages: form and window, the kind chooser
// per application mode, the page switch, the applied flags, positions and
// axis limits, keys, cancel and close, the signal table and the layer field.
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "widgets/ZynCustomComboBox.h"

#include "tests/support/NearCompare.h"

#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using Kind = ZynLSInsertPageKind;

namespace {

// The chooser's entries in display order. There are eight texts for seven pages, because
// "Individual Loudspeaker" and "Uncoupled Array" share the individual page in two modes. The
// dialog goes by the exact text, so "Ground Stacked" in place of "Groundstacked" would lead to the
// flown page.
const QStringList kAllKinds { "Flown Loudspeaker System", "Groundstacked Loudspeaker System",
    "Gradient Flown Subwoofer Array", "Point Source Array System", "N-Point Source Array System",
    "Individual Loudspeaker", "VESK Loudspeaker System", "Uncoupled Array" };

// Arguments as comparable text (the inventory kind has no comparator).
QStringList Describe(const QVariantList& arguments)
{
    QStringList texts;
    for (const QVariant& argument : arguments) {
        // A string list is joined, so { "g1", "g2" } reads "g1|g2", and a kind is shown by its
        // number. Other values rely on QVariant's own text, such as "2.5" or "true".
        if (argument.userType() == qMetaTypeId<ZYN_INVENTORY_TYPE>())
            texts << QString("kind %1").arg(int(argument.value<ZYN_INVENTORY_TYPE>()));
        else if (argument.userType() == QMetaType::QStringList)
            texts << argument.toStringList().join('|');
        else
            texts << argument.toString();
    }
    return texts;
}

} // namespace

// A page that records every call the dialog makes and carries every page
// signal the dialog may connect, so one class stands for all seven kinds.
class RecordingPage : public ZynLSInsertBase
{
    Q_OBJECT

public:
    // The log belongs to the test and has to exist before the dialog is built, since the
    // constructor already writes "created" to it.
    RecordingPage(Kind kind, QWidget* parent, QStringList* log)
        : ZynLSInsertBase(parent)
        , kind(kind)
        , content(new QWidget(this))
        , m_log(log)
    {
        record("created");
    }

    // The content is a child apart from the page itself, because the dialog places this widget,
    // and not the page, in its layout.
    QWidget* GetInsertWidget() override { return content; }
    void SetReferencePosition(double x, double y, double z) override
    {
        // The coordinates are kept just as they arrive, so a test can see which unit the dialog
        // sent.
        position = { x, y, z };
        record("SetReferencePosition");
    }
    bool IsInsideAxisLimits() override
    {
        // The call is logged before it answers, and a test steers the answer through the inside
        // field.
        record("IsInsideAxisLimits");
        return inside;
    }
    void SetPreviewLayer() override { record("SetPreviewLayer"); }
    void onApply() override { record("onApply"); }
    void onAccept() override { record("onAccept"); }
    void onRevert() override { record("onRevert"); }
    void onCancel() override { record("onCancel"); }
    void onRiggingReport() override { record("onRiggingReport"); }
    void LoadDefaults() override { record("LoadDefaults"); }
    void RemovePreviewObject() override { record("RemovePreviewObject"); }
    void DeletePreviewObject() override { record("DeletePreviewObject"); }
    QString GetDefaultSystemName() override
    {
        record("GetDefaultSystemName");
        return defaultName;
    }
    void ShowPreview() override { record("ShowPreview"); }
    void RefreshModelList() override { record("RefreshModelList"); }
    void UpdateRiggingStatus() override { record("UpdateRiggingStatus"); }
    void UpdateElectricalStatus() override { record("UpdateElectricalStatus"); }
    void RecalculateArray() override { record("RecalculateArray"); }
    void ResetPreviewCamera() override { record("ResetPreviewCamera"); }
    void ApplyProjectMode(int mode) override { record(QString("ApplyProjectMode %1").arg(mode)); }
    void SetUncoupledArrayMode(int mode) override { record(QString("SetUncoupledArrayMode %1").arg(mode)); }
    // This query is not logged, so it never shows up in the expected call lists.
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override { return inserted; }

    // Each entry is the page number, a colon and the call, such as "0:onApply". One log for all
    // pages keeps the order of calls across pages, which separate logs would lose.
    void record(const QString& call) { m_log->append(QString("%1:%2").arg(int(kind)).arg(call)); }

    Kind kind;
    QWidget* content;
    bool inside = true;
    QString defaultName;
    // The page does not own this array; a test that sets it supplies an object of its own.
    ZynSystemLoudSpeakerArray* inserted = nullptr;
    std::array<double, 3> position { { 0.0, 0.0, 0.0 } };

signals:
    // The dialog sees a page only as the base class, which has no signals, so these must be found
    // by name. Spelling and case count: ElectricalConsumptionValueChanged and
    // electricalConsumptionValueChanged are two different signals here.
    void FlownLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void groundLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void gradientLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void pointSourceInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void nPointSourceInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void individualLSInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void insertVESKSignalProcessor(QString, QString);
    void updateLStransform(QString);
    void loudspeakerUpdatedFromObjSettings(ZynFlownLoudSpeakerArray*);
    void LoudspeakerUpdatedFromObjSettingsGS(ZynSystemLoudSpeakerArray*);
    void LoudspeakerUpdatedFromObjSettingsPS(ZynSystemLoudSpeakerArray*);
    void LoudspeakerUpdatedFromObjSettingsNPS(ZynSystemLoudSpeakerArray*);
    void LoudspeakerUpdatedFromObjSettingsGradient(ZynSystemLoudSpeakerArray*);
    void UpdateApplySettings();
    void UpdateApplySettingsGS();
    void UpdateApplySettingsPS();
    void UpdateApplySettingsNPS();
    void UpdateApplySettingsGradient();
    void modelsChangedUpdate(ZynSystemLoudSpeakerArray*);
    void ModelsChangedUpdateGS(ZynSystemLoudSpeakerArray*);
    void ModelsChangedUpdatePS(ZynSystemLoudSpeakerArray*);
    void ModelsChangedUpdateNPS(ZynSystemLoudSpeakerArray*);
    void ModelsChangedUpdateGradient(ZynSystemLoudSpeakerArray*);
    void ElectricalConsumptionValueChanged(int);
    void electricalConsumptionValueChanged(int);
    void ElectricalConsumptionValueChangedGS(int);
    void ElectricalConsumptionValueChangedPS(int);
    void ElectricalConsumptionValueChangedNPS(int);
    void ElectricalConsumptionValueChangedGradient(int);
    void LoudspeakerLayerChanged(std::string);
    void flownSpeakerNameChanged(QString, QString);
    void GroundStackSpeakerNameChanged(QString, QString);
    void GradientSpeakerNameChanged(QString, QString);
    void IndividualSpeakerNameChanged(QString, QString);
    void PointSourceSpeakerNameChanged(QString, QString);
    void NPointSourceSpeakerNameChanged(QString, QString);
    void DelayCheckBoxClicked(bool, double, QString, QString, QString, QString);
    void ModelsChangedUpdateVesk(QString, QString);
    void IndividualSpeakerApply(QStringList);
    void LoudSpeakerNameChanged(QString);
    void FlownLSCancel();
    void IndividualLSCancel();
    void GradientLSCancel();
    void GroundStackedLSCancel();
    void PointSourceLSCancel();
    void nPointSourceLSCancel();

private:
    QStringList* m_log;
};

class TestLSInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndWindow();
    void chooserPerMode_data();
    void chooserPerMode();
    void chooserFallsBackWhenKindLeaves();
    void pageSwitch_data();
    void pageSwitch();
    void appliedFlagsKeepInsertedNames();
    void insertPositionInDisplayUnit();
    void axisLimits();
    void keys_data();
    void keys();
    void buttonsGoToTheCurrentPage();
    void cancelAndClose();
    void signalTable();
    void refreshLayersAndLayerName();

private:
    void makeDialog();
    // The cast holds because each page comes from the factory in makeDialog, which makes nothing
    // but RecordingPage.
    RecordingPage* page(Kind kind) const { return static_cast<RecordingPage*>(m_dialog->GetPage(kind)); }
    QStringList callsOf(Kind kind) const;
    ScriptedMessages& messages() const { return m_project->messages; }
    template <class T> T* child(const char* name) const { return m_dialog->findChild<T*>(name); }

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynLSInsert> m_dialog;
    // The pages keep a pointer to this list, so it is emptied between steps and stays the same
    // object while a dialog lives.
    QStringList m_log;
};

void TestLSInsert::initTestCase()
{
    QVERIFY(PreparePanelServices());
}

void TestLSInsert::init()
{
    // QtTest runs this before each test function and each data row. The shared flags are reset
    // first and the project is opened before the dialog, so both are in place when the dialog's
    // constructor runs.
    ResetLSInsertStateForTesting();
    m_project = std::make_unique<PanelProject>();
    QVERIFY(m_project->project());
    makeDialog();
}

void TestLSInsert::cleanup()
{
    // The dialog goes before the project it was built on, the reverse of init. The flags are
    // cleared last, so whatever the dialog's destruction does to them is wiped as well.
    m_dialog.reset();
    m_project.reset();
    ResetLSInsertStateForTesting();
}

void TestLSInsert::makeDialog()
{
    m_log.clear();
    // The factory takes the place of the real pages. Each page gets the dialog as its parent,
    // which then deletes it, so no test frees a page.
    m_dialog = std::make_unique<ZynLSInsert>(
        nullptr, [this](Kind kind, QWidget* parent) { return new RecordingPage(kind, parent, &m_log); });
}

QStringList TestLSInsert::callsOf(Kind kind) const
{
    // Picks one page's calls out of the common log and drops the prefix: for page 0 the entry
    // "0:onApply" becomes "onApply", while "6:onApply" is left out. The order is kept.
    QStringList calls;
    const QString prefix = QString("%1:").arg(int(kind));
    for (const QString& line : m_log) {
        if (line.startsWith(prefix))
            calls << line.mid(prefix.size());
    }
    return calls;
}

void TestLSInsert::formAndWindow()
{
    // Pages are made in their order, hidden, with the dialog as parent and host.
    QCOMPARE(m_log,
        (QStringList {
            "0:created", "1:created", "2:created", "3:created", "4:created", "5:created", "6:created" }));
    for (int kind = 0; kind < 7; ++kind) {
        QCOMPARE(page(Kind(kind))->parentWidget(), m_dialog.get());
        QVERIFY(page(Kind(kind))->isHidden());
    }
    // No page is current until a kind is chosen or a project mode is applied, a state that
    // axisLimits and buttonsGoToTheCurrentPage start from.
    QVERIFY(!m_dialog->GetCurrentPage());

    QCOMPARE(m_dialog->objectName(), QString("ZynLSInsert"));
    QCOMPARE(m_dialog->windowTitle(), QString("Insert Loudspeaker"));
    // Qt itself marks a parentless widget a window and adds the system menu
    // that the close button needs.
    QCOMPARE(m_dialog->windowFlags() & ~(Qt::Window | Qt::WindowSystemMenuHint),
        Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(m_dialog->isWindow());
    QCOMPARE(m_dialog->windowModality(), Qt::ApplicationModal);
    // The height is fixed at 720, while the width may range over 1007 - 965 = 42 pixels.
    QCOMPARE(m_dialog->minimumSize(), QSize(965, 720));
    QCOMPARE(m_dialog->maximumSize(), QSize(1007, 720));
    QCOMPARE(m_dialog->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);

    auto* pageSwitch = child<ZynCustomComboBox>("pageSwitch");
    auto* layers = child<ZynCustomComboBox>("layersComboBox");
    QVERIFY(pageSwitch && layers);
    QStringList texts;
    for (int i = 0; i < pageSwitch->count(); ++i)
        texts << pageSwitch->itemText(i);
    QCOMPARE(texts, kAllKinds);
    QCOMPARE(pageSwitch->size(), QSize(250, 28));
    QCOMPARE(pageSwitch->accessibleName(), QString("flownInsert_pageswitchcomboBox"));
    QCOMPARE(layers->accessibleName(), QString("flownInsert_layercomboBox"));
    QCOMPARE(layers->count(), 3);
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(pageSwitch->itemDelegate()));
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(layers->itemDelegate()));
    auto* name = child<QLineEdit>("insertObjectName");
    QVERIFY(name);
    QCOMPARE(name->alignment(), Qt::AlignCenter);
    QCOMPARE(name->minimumSize(), QSize(308, 21));

    // One row per button, with the object name by which it is found; a missing button is reported
    // by that name.
    const struct
    {
        const char* name;
        const char* text;
        int width;
    } buttons[] = { { "riggingReportBtn", "Rigging Report", 100 }, { "cancelBtn", "Cancel", 84 },
        { "revertBtn", "Revert", 84 }, { "applyBtn", "Apply", 84 }, { "okBtn", "Insert", 84 } };
    for (const auto& expected : buttons) {
        auto* button = child<QPushButton>(expected.name);
        QVERIFY2(button, expected.name);
        QCOMPARE(button->text(), QString(expected.text));
        QCOMPARE(button->maximumSize(), QSize(expected.width, 28));
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(button->accessibleName(), QString("Push_Btn"));
    }
    QVERIFY(child<QPushButton>("okBtn")->isDefault());
    QCOMPARE(child<QPushButton>("okBtn")->toolTip(), QString("Insert Loudspeaker"));

    // Signals then slots in meta-object order.
    const QMetaObject& meta = ZynLSInsert::staticMetaObject;
    QStringList methods;
    // The order is part of the check. Signals come first, so their positions 0 to 14 here are the
    // signal numbers that signalTable uses; inserting one in the middle shifts the numbers after
    // it.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(methods,
        (QStringList { "loudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
            "insertVESKSignalProcessor(QString,QString)", "updateLStransform(QString)",
            "speakerCountUpdated(ZynSystemLoudSpeakerArray*,double,double)",
            "loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*)", "UpdateApplySettings()",
            "modelsChangedUpdate(ZynSystemLoudSpeakerArray*)", "ElectricalConsumptionValueChanged(int)",
            "LoudspeakerLayerChanged(std::string)", "ObjectLayerChanged(std::string)",
            "UpdateLSName(QString)", "speakerNameChanged(QString,QString)",
            "DelayCheckBoxClicked(bool,double,QString,QString,QString,QString)",
            "modelsChangedUpdateVesk(QString,QString)", "individualLoudspeakerApply(QStringList)",
            "CancelOtherLS()", "onSpeakerNameChanged(QString)", "on_pageSwitch_currentIndexChanged(QString)",
            "on_insertObjectName_textEdited(QString)", "on_layersComboBox_currentIndexChanged(int)",
            "on_okBtn_clicked()", "on_cancelBtn_clicked()", "on_applyBtn_clicked()", "on_revertBtn_clicked()",
            "on_riggingReportBtn_clicked()" }));
}

void TestLSInsert::chooserPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("offered");
    // Mode 1 drops the VESK entry and leaves seven; mode 2 also drops "Uncoupled Array" and leaves
    // six.
    QStringList inHouse = kAllKinds;
    inHouse.removeAll("VESK Loudspeaker System");
    QStringList publicKinds = inHouse;
    publicKinds.removeAll("Uncoupled Array");
    QTest::newRow("development") << 0 << kAllKinds;
    QTest::newRow("in-house") << 1 << inHouse;
    QTest::newRow("public") << 2 << publicKinds;
    // A mode the dialog does not know, here 7, offers all eight, as mode 0 does.
    QTest::newRow("unknown") << 7 << kAllKinds;
}

void TestLSInsert::chooserPerMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, offered);
    auto* pageSwitch = child<ZynCustomComboBox>("pageSwitch");
    // This kind is in the list of every mode, so rebuilding the chooser has no reason to move the
    // choice.
    pageSwitch->setCurrentText("Point Source Array System");
    m_log.clear();
    m_dialog->ApplyProjectMode(mode);
    QCOMPARE(m_log.first(), QString("0:ApplyProjectMode %1").arg(mode));
    QStringList texts;
    for (int i = 0; i < pageSwitch->count(); ++i)
        texts << pageSwitch->itemText(i);
    QCOMPARE(texts, offered);
    // The chosen kind stays chosen and its page is current.
    QCOMPARE(pageSwitch->currentText(), QString("Point Source Array System"));
    QCOMPARE(m_dialog->GetCurrentPage(), page(Kind::PointSource));
}

void TestLSInsert::chooserFallsBackWhenKindLeaves()
{
    auto* pageSwitch = child<ZynCustomComboBox>("pageSwitch");
    pageSwitch->setCurrentText("VESK Loudspeaker System");
    QCOMPARE(m_dialog->GetCurrentPage(), page(Kind::Column));
    // Mode 2 has no VESK entry, so the chosen kind vanishes and the choice moves to the first
    // entry, with a real page switch behind it.
    m_dialog->ApplyProjectMode(2);
    QCOMPARE(pageSwitch->currentText(), QString("Flown Loudspeaker System"));
    QCOMPARE(m_dialog->GetCurrentPage(), page(Kind::Flown));
    // The dialog is not shown in this test, so isVisible would be false for everything.
    // isVisibleTo asks whether the widget would show if the dialog did.
    QVERIFY(page(Kind::Flown)->content->isVisibleTo(m_dialog.get()));
    // The rigging report button follows the page, whatever the mode.
    QVERIFY(child<QPushButton>("riggingReportBtn")->isVisibleTo(m_dialog.get()));
    QVERIFY(!page(Kind::Column)->content->isVisibleTo(m_dialog.get()));
}

void TestLSInsert::pageSwitch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rigging");
    QTest::addColumn<QStringList>("calls");
    // Each row starts with naming and ends with the limits check. What lies between differs by
    // kind and its order counts: flown refreshes the models before the preview, ground-stacked
    // after it.
    const QString naming = "GetDefaultSystemName";
    const QString preview = "ShowPreview";
    const QString limits = "IsInsideAxisLimits";
    QTest::newRow("flown") << "Flown Loudspeaker System" << int(Kind::Flown) << true
                           << QStringList { naming, "RefreshModelList", preview, "UpdateRiggingStatus",
                                  "ResetPreviewCamera", limits };
    // Empty or unknown text ends at the flown page, so this row repeats the calls above.
    QTest::newRow("empty is flown") << "" << int(Kind::Flown) << true
                                    << QStringList { naming, "RefreshModelList", preview,
                                           "UpdateRiggingStatus", "ResetPreviewCamera", limits };
    QTest::newRow("ground-stacked") << "Groundstacked Loudspeaker System" << int(Kind::GroundStacked) << true
                                    << QStringList { naming, preview, "RefreshModelList",
                                           "UpdateRiggingStatus", "ResetPreviewCamera", limits };
    QTest::newRow("page type name is flown")
        << "Ground Stacked Loudspeaker System" << int(Kind::Flown) << true
        << QStringList { naming, "RefreshModelList", preview, "UpdateRiggingStatus", "ResetPreviewCamera",
               limits };
    QTest::newRow("gradient") << "Gradient Flown Subwoofer Array" << int(Kind::Gradient) << true
                              << QStringList { naming, preview, "RefreshModelList", "UpdateRiggingStatus",
                                     "ResetPreviewCamera", limits };
    // Point source is the one kind that also recalculates its array, after the preview is shown
    // and before the camera is reset.
    QTest::newRow("point source") << "Point Source Array System" << int(Kind::PointSource) << false
                                  << QStringList { naming, "RefreshModelList", preview, "UpdateRiggingStatus",
                                         "RecalculateArray", "ResetPreviewCamera", limits };
    // No model refresh is expected for this kind, nor for the column and uncoupled rows below.
    QTest::newRow("n-point source") << "N-Point Source Array System" << int(Kind::NPointSource) << false
                                    << QStringList { naming, preview, "UpdateRiggingStatus",
                                           "ResetPreviewCamera", limits };
    QTest::newRow("individual") << "Individual Loudspeaker" << int(Kind::Individual) << false
                                << QStringList { naming, "SetUncoupledArrayMode 0", "RefreshModelList",
                                       preview, "UpdateElectricalStatus", "ResetPreviewCamera", limits };
    QTest::newRow("column") << "VESK Loudspeaker System" << int(Kind::Column) << false
                            << QStringList { naming, preview, "UpdateElectricalStatus", "ResetPreviewCamera",
                                   limits };
    // This is the same page as in the "individual" row, told apart by mode 1 in place of 0. The
    // mode is set before ShowPreview, so the page is already in its new mode when the preview is
    // asked for.
    QTest::newRow("uncoupled") << "Uncoupled Array" << int(Kind::Individual) << false
                               << QStringList { naming, "SetUncoupledArrayMode 1", preview,
                                      "UpdateElectricalStatus", "ResetPreviewCamera", limits };
}

void TestLSInsert::pageSwitch()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, rigging);
    QFETCH(QStringList, calls);
    // Start from another page so that the switch shows a change.
    m_dialog->on_pageSwitch_currentIndexChanged(kind == int(Kind::Column) ? "" : "VESK Loudspeaker System");
    // The default name is set after the first switch, so "Next 7" in the field can only come from
    // the switch under test.
    page(Kind(kind))->defaultName = "Next 7";
    m_log.clear();

    // The slot is called directly, since texts such as the empty one are not in the chooser and
    // could not be picked there.
    m_dialog->on_pageSwitch_currentIndexChanged(text);
    QCOMPARE(m_dialog->GetCurrentPage(), page(Kind(kind)));
    QCOMPARE(callsOf(Kind(kind)), calls);
    QCOMPARE(child<QLineEdit>("insertObjectName")->text(), QString("Next 7"));
    QCOMPARE(child<QPushButton>("riggingReportBtn")->isVisibleTo(m_dialog.get()), rigging);
    // Only the current page's content is shown, at the end of the page area.
    auto* area = m_dialog->findChild<QVBoxLayout*>("verticalLayout_66");
    QCOMPARE(area->itemAt(area->count() - 1)->widget(), page(Kind(kind))->content);
    for (int other = 0; other < 7; ++other)
        QCOMPARE(page(Kind(other))->content->isVisibleTo(m_dialog.get()), other == kind);
    QVERIFY(messages().messages.empty());
}

void TestLSInsert::appliedFlagsKeepInsertedNames()
{
    ZynFlownLoudSpeakerArray flown(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("F1", "Flown", 0, 0, 0, 0, 0, 0, false, false, 0, 0),
        nullptr, {}, {});
    auto* name = child<QLineEdit>("insertObjectName");
    page(Kind::Flown)->defaultName = "Flown 2";
    page(Kind::Flown)->inserted = &flown;
    // The flag and an inserted system together stand for a finished Apply. The switch then takes
    // the name "F1" from the system, passes over the default "Flown 2" and asks for no new
    // preview.
    flownLSApplied = true;
    m_dialog->on_pageSwitch_currentIndexChanged("Point Source Array System");
    m_log.clear();
    m_dialog->on_pageSwitch_currentIndexChanged("Flown Loudspeaker System");
    QCOMPARE(name->text(), QString("F1"));
    QVERIFY(!callsOf(Kind::Flown).contains("ShowPreview"));

    // Applied without an inserted system: the field keeps its text.
    pointSourceLSApplied = true;
    m_dialog->on_pageSwitch_currentIndexChanged("Point Source Array System");
    QCOMPARE(name->text(), QString("F1"));

    // The individual kinds show the names of their last insertions.
    page(Kind::Individual)->inserted = &flown;
    individualLSApplied = true;
    uncoupledArrayApplied = true;
    // These stored names win over the inserted system, which is also set here and would give "F1".
    // The two modes keep separate names although they share a page.
    lastIndividualLSName = "Fill 3";
    lastUncoupledArrayName = "Front Fills";
    m_dialog->on_pageSwitch_currentIndexChanged("Individual Loudspeaker");
    QCOMPARE(name->text(), QString("Fill 3"));
    m_dialog->on_pageSwitch_currentIndexChanged("Uncoupled Array");
    QCOMPARE(name->text(), QString("Front Fills"));

    // Once the use ends the next switch names afresh.
    m_dialog->close();
    m_dialog->on_pageSwitch_currentIndexChanged("Flown Loudspeaker System");
    // The array is still set on the page, but close has cleared the applied flags, so the default
    // name is used again.
    QCOMPARE(name->text(), QString("Flown 2"));
}

void TestLSInsert::insertPositionInDisplayUnit()
{
    // After the project is made: its constructor takes the settings' units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // The point is in metres, while the pages get it converted to the unit on display.
    const ZynCommonUtils::Point3D point { { 1.0, 2.0, 3.0 } };
    m_dialog->SetInsertPosition(point);
    QCOMPARE(point, (ZynCommonUtils::Point3D { { 1.0, 2.0, 3.0 } }));
    QStringList order;
    for (const QString& line : m_log) {
        if (line.endsWith(":SetReferencePosition"))
            order << line.section(':', 0, 0);
    }
    // Page 6 is served second, right after page 0, which is not the order in which the pages were
    // made.
    QCOMPARE(order, (QStringList { "0", "6", "1", "2", "3", "4", "5" }));
    for (int kind = 0; kind < 7; ++kind) {
        const auto& position = page(Kind(kind))->position;
        // One metre is 3.28084 feet, so 1, 2 and 3 metres become 3.28084, 6.56168 and 9.84252; the
        // tolerance covers the rounding of these figures.
        TARVEK_COMPARE_NEAR(position[0], 3.28084, 1e-4);
        TARVEK_COMPARE_NEAR(position[1], 6.56168, 1e-4);
        TARVEK_COMPARE_NEAR(position[2], 9.84252, 1e-4);
    }
    m_dialog->ResetInsertPosition();
    // Zero is the same in feet and metres, so the comparison can be exact.
    for (int kind = 0; kind < 7; ++kind)
        QCOMPARE(page(Kind(kind))->position, (std::array<double, 3> { { 0.0, 0.0, 0.0 } }));
    // The display unit is static state of the unit manager, so the test puts it back to metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestLSInsert::axisLimits()
{
    // No current page: false and silent.
    QVERIFY(!m_dialog->CheckAxisLimits());
    QVERIFY(messages().messages.empty());

    // A kind is chosen so that there is a page to ask. The switch runs the limits check too and
    // stays silent while inside is true.
    m_dialog->on_pageSwitch_currentIndexChanged("Gradient Flown Subwoofer Array");
    QVERIFY(m_dialog->CheckAxisLimits());
    QVERIFY(messages().messages.empty());

    page(Kind::Gradient)->inside = false;
    QVERIFY(!m_dialog->CheckAxisLimits());
    QCOMPARE(messages().texts(), QStringList { "Objects cannot be inserted outside Model View Axis Limits" });
    QCOMPARE(messages().messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages().messages[0].title, QString());
    QCOMPARE(messages().messages[0].timeout, -1);

    // The page switch warns too and still completes.
    m_dialog->on_pageSwitch_currentIndexChanged("Gradient Flown Subwoofer Array");
    // One warning came from CheckAxisLimits and the second from the switch; choosing the kind that
    // is already current still runs the check.
    QCOMPARE(messages().messages.size(), size_t(2));
    QCOMPARE(m_dialog->GetCurrentPage(), page(Kind::Gradient));
}

void TestLSInsert::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("accepts");
    // Return accepts alone, with Shift, and with Shift and Ctrl together, but not with Ctrl alone,
    // so the rule is not simply "no Ctrl".
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
    QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << false;
    QTest::newRow("shift+return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << true;
    QTest::newRow("shift+ctrl+return")
        << int(Qt::Key_Return) << int(Qt::ShiftModifier | Qt::ControlModifier) << true << true;
    // The keypad's Enter has a different key code from Return and does not accept.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
    // Escape would reject a plain QDialog; here it neither accepts nor hides the dialog.
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
    QTest::newRow("return without project") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false;
}

void TestLSInsert::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, withProject);
    QFETCH(bool, accepts);
    // Applying a mode makes the flown page current; without a current page there would be nothing
    // to accept.
    m_dialog->ApplyProjectMode(0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // The project is closed only once the dialog is up, so this row shows that the project matters
    // at the time of the key press.
    if (!withProject)
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_log.clear();
    // The event goes straight to the dialog, so keyboard focus plays no part. sendEvent returns
    // after the handling, which is why an event on the stack is enough.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(m_dialog.get(), &press);
    QCOMPARE(callsOf(Kind::Flown).contains("onAccept"), accepts);
    // Accepting does not hide the dialog by itself, and neither do the other keys in the table.
    QVERIFY(m_dialog->isVisible());
    m_dialog->hide();
}

void TestLSInsert::buttonsGoToTheCurrentPage()
{
    // Without a current page only Cancel acts: it closes.
    for (const char* button : { "okBtn", "applyBtn", "revertBtn", "riggingReportBtn" })
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    // The filter matches anywhere in a line, so an entry such as "0:onAccept" would be caught
    // whichever page wrote it.
    QVERIFY(m_log.filter(QRegularExpression("on(Accept|Apply|Revert|RiggingReport|Cancel)")).isEmpty());

    m_dialog->ApplyProjectMode(0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Drops what the mode change and the showing recorded, leaving only what the buttons cause.
    m_log.clear();
    for (const char* button : { "okBtn", "applyBtn", "revertBtn", "riggingReportBtn" })
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    QCOMPARE(callsOf(Kind::Flown), (QStringList { "onAccept", "onApply", "onRevert", "onRiggingReport" }));
}

void TestLSInsert::cancelAndClose()
{
    // Fourteen entries: every page deletes its preview and then, in a second round, every page
    // removes it. The first round goes 0, 6, 1, 2, 3, 4, 5; the second moves page 1 back to just
    // before 5.
    const QStringList cleanUp { "0:DeletePreviewObject", "6:DeletePreviewObject", "1:DeletePreviewObject",
        "2:DeletePreviewObject", "3:DeletePreviewObject", "4:DeletePreviewObject", "5:DeletePreviewObject",
        "0:RemovePreviewObject", "6:RemovePreviewObject", "2:RemovePreviewObject", "3:RemovePreviewObject",
        "4:RemovePreviewObject", "1:RemovePreviewObject", "5:RemovePreviewObject" };
    // All flags are raised before the cancel and before the title-bar close, so finding them down
    // proves that the dialog lowered them.
    auto setFlags = [] {
        for (bool* flag :
            { &flownLSApplied, &groundStackedLSApplied, &gradientLSApplied, &pointSourceLSApplied,
                &nPointSourceLSApplied, &individualLSApplied, &uncoupledArrayApplied, &veskLSApplied })
            *flag = true;
    };
    auto noFlags = [] {
        return !flownLSApplied && !groundStackedLSApplied && !gradientLSApplied && !pointSourceLSApplied
            && !nPointSourceLSApplied && !individualLSApplied && !uncoupledArrayApplied && !veskLSApplied;
    };

    m_dialog->ApplyProjectMode(0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    setFlags();
    m_log.clear();
    QTest::mouseClick(child<QPushButton>("cancelBtn"), Qt::LeftButton);
    // The page's own cancel comes first, then one clean-up; hiding the dialog after the button
    // does not run it a second time.
    QCOMPARE(m_log, QStringList { "0:onCancel" } + cleanUp);
    QVERIFY(noFlags());
    QVERIFY(!m_dialog->isVisible());

    // The title-bar close: the same clean-up without the page's cancel.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    setFlags();
    m_log.clear();
    QCloseEvent close;
    QApplication::sendEvent(m_dialog.get(), &close);
    QCOMPARE(m_log, cleanUp);
    // The event is refused, yet the dialog is gone from the screen: it hides itself instead of
    // letting Qt close it, and can be shown again.
    QVERIFY(!close.isAccepted());
    QVERIFY(noFlags());
    QVERIFY(!m_dialog->isVisible());

    // A page ending the use: the clean-up, then the close runs it again.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    m_log.clear();
    // The signal comes from a page that is not the current one, which is flown, and still ends the
    // use of the whole dialog.
    emit page(Kind::NPointSource)->nPointSourceLSCancel();
    QCOMPARE(m_log, cleanUp + cleanUp);
    QVERIFY(!m_dialog->isVisible());
}

void TestLSInsert::signalTable()
{
    ZynFlownLoudSpeakerArray flown(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("F1", "Flown", 0, 0, 0, 0, 0, 0, false, false, 0, 0),
        nullptr, {}, {});
    // The dialog's signals carry the base type, also where the flown page sends a
    // ZynFlownLoudSpeakerArray, so results are compared with this base pointer.
    ZynSystemLoudSpeakerArray* array = &flown;
    const QMetaObject& meta = ZynLSInsert::staticMetaObject;
    // One spy per dialog signal, in meta-object order, so a spy's index is the signal's number: 0
    // is loudspeakerInserted, 9 is ObjectLayerChanged and 14 is individualLoudspeakerApply.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(m_dialog.get(), meta.method(i)));
    }
    QCOMPARE(spies.size(), size_t(15));
    // Reads every spy and empties it in the same pass, so each check starts from zero. Arguments
    // have to be taken before this is called.
    auto counts = [&] {
        QList<int> list;
        for (auto& spy : spies) {
            list << spy->count();
            spy->clear();
        }
        return list;
    };
    // Builds the expected counts: only(4) is fifteen numbers with a 1 at index 4, and only(-1) is
    // fifteen zeros.
    auto only = [](int signal) {
        QList<int> list;
        for (int i = 0; i < 15; ++i)
            list << (i == signal ? 1 : 0);
        return list;
    };
    const auto inventory = ZYN_INVENTORY_TYPE(5);

    // One line of the table: which page emits, how, which dialog signal must fire and with what
    // arguments. The emitting step is a function because the signals have different names and
    // signatures.
    struct Row
    {
        Kind kind;
        std::function<void(RecordingPage*)> emitIt;
        int signal;
        QVariantList arguments;
    };
    const QVariantList inserted { "G1", "guid", true, QVariant::fromValue(inventory) };
    const QVariantList named { "Old", "New" };
    const QVariantList withArray { QVariant::fromValue(array) };
    // Many page signals lead to one dialog signal; all seven pages reach signal 0, for example.
    // The lambdas that capture do so by reference, so the locals above have to live until the loop
    // has run.
    const std::vector<Row> rows = {
        { Kind::Flown,
            [&](RecordingPage* p) { emit p->FlownLoudspeakerInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::GroundStacked,
            [&](RecordingPage* p) { emit p->groundLoudspeakerInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::Gradient,
            [&](RecordingPage* p) { emit p->gradientLoudspeakerInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::PointSource,
            [&](RecordingPage* p) { emit p->pointSourceInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::NPointSource,
            [&](RecordingPage* p) { emit p->nPointSourceInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::Individual,
            [&](RecordingPage* p) { emit p->individualLSInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::Column,
            [&](RecordingPage* p) { emit p->individualLSInserted("G1", "guid", true, inventory); }, 0,
            inserted },
        { Kind::Column, [](RecordingPage* p) { emit p->insertVESKSignalProcessor("P", "C"); }, 1,
            { "P", "C" } },
        { Kind::Flown, [&](RecordingPage* p) { emit p->loudspeakerUpdatedFromObjSettings(&flown); }, 4,
            withArray },
        { Kind::GroundStacked, [&](RecordingPage* p) { emit p->LoudspeakerUpdatedFromObjSettingsGS(array); },
            4, withArray },
        { Kind::PointSource, [&](RecordingPage* p) { emit p->LoudspeakerUpdatedFromObjSettingsPS(array); }, 4,
            withArray },
        { Kind::NPointSource, [&](RecordingPage* p) { emit p->LoudspeakerUpdatedFromObjSettingsNPS(array); },
            4, withArray },
        { Kind::Gradient, [&](RecordingPage* p) { emit p->LoudspeakerUpdatedFromObjSettingsGradient(array); },
            4, withArray },
        { Kind::Flown, [](RecordingPage* p) { emit p->UpdateApplySettings(); }, 5, {} },
        { Kind::GroundStacked, [](RecordingPage* p) { emit p->UpdateApplySettingsGS(); }, 5, {} },
        { Kind::PointSource, [](RecordingPage* p) { emit p->UpdateApplySettingsPS(); }, 5, {} },
        { Kind::NPointSource, [](RecordingPage* p) { emit p->UpdateApplySettingsNPS(); }, 5, {} },
        { Kind::Gradient, [](RecordingPage* p) { emit p->UpdateApplySettingsGradient(); }, 5, {} },
        { Kind::Column, [](RecordingPage* p) { emit p->UpdateApplySettings(); }, 5, {} },
        { Kind::Individual, [](RecordingPage* p) { emit p->UpdateApplySettings(); }, 5, {} },
        { Kind::GroundStacked, [&](RecordingPage* p) { emit p->ModelsChangedUpdateGS(array); }, 6,
            withArray },
        { Kind::PointSource, [&](RecordingPage* p) { emit p->ModelsChangedUpdatePS(array); }, 6, withArray },
        { Kind::NPointSource, [&](RecordingPage* p) { emit p->ModelsChangedUpdateNPS(array); }, 6,
            withArray },
        { Kind::Gradient, [&](RecordingPage* p) { emit p->ModelsChangedUpdateGradient(array); }, 6,
            withArray },
        { Kind::Flown, [](RecordingPage* p) { emit p->ElectricalConsumptionValueChanged(12); }, 7, { 12 } },
        { Kind::Individual, [](RecordingPage* p) { emit p->electricalConsumptionValueChanged(12); }, 7,
            { 12 } },
        { Kind::GroundStacked, [](RecordingPage* p) { emit p->ElectricalConsumptionValueChangedGS(12); }, 7,
            { 12 } },
        { Kind::PointSource, [](RecordingPage* p) { emit p->ElectricalConsumptionValueChangedPS(12); }, 7,
            { 12 } },
        { Kind::NPointSource, [](RecordingPage* p) { emit p->ElectricalConsumptionValueChangedNPS(12); }, 7,
            { 12 } },
        { Kind::Gradient, [](RecordingPage* p) { emit p->ElectricalConsumptionValueChangedGradient(12); }, 7,
            { 12 } },
        { Kind::Flown, [](RecordingPage* p) { emit p->flownSpeakerNameChanged("Old", "New"); }, 11, named },
        { Kind::GroundStacked, [](RecordingPage* p) { emit p->GroundStackSpeakerNameChanged("Old", "New"); },
            11, named },
        { Kind::Gradient, [](RecordingPage* p) { emit p->GradientSpeakerNameChanged("Old", "New"); }, 11,
            named },
        { Kind::Individual, [](RecordingPage* p) { emit p->IndividualSpeakerNameChanged("Old", "New"); }, 11,
            named },
        { Kind::Column, [](RecordingPage* p) { emit p->IndividualSpeakerNameChanged("Old", "New"); }, 11,
            named },
        { Kind::PointSource, [](RecordingPage* p) { emit p->PointSourceSpeakerNameChanged("Old", "New"); },
            11, named },
        { Kind::NPointSource, [](RecordingPage* p) { emit p->NPointSourceSpeakerNameChanged("Old", "New"); },
            11, named },
        { Kind::Gradient,
            [](RecordingPage* p) { emit p->DelayCheckBoxClicked(true, 2.5, "a", "b", "c", "d"); }, 12,
            { true, 2.5, "a", "b", "c", "d" } },
        { Kind::Column, [](RecordingPage* p) { emit p->ModelsChangedUpdateVesk("M1", "M2"); }, 13,
            { "M1", "M2" } },
        { Kind::Individual,
            [](RecordingPage* p) {
                // The two ids are one argument, a list, and not two; both sides of the comparison
                // read "g1|g2".
                emit p->IndividualSpeakerApply({ "g1", "g2" });
            },
            14, { QStringList { "g1", "g2" } } },
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        row.emitIt(page(row.kind));
        // Taken before counts(), which empties the spies. value(0) yields an empty list if nothing
        // was emitted, so the count check is what reports the failure.
        const QVariantList arguments = spies[size_t(row.signal)]->value(0);
        // The whole list is compared, so a page signal that also sets off a second dialog signal
        // fails. The message gives the row's index.
        QVERIFY2(counts() == only(row.signal), qPrintable(QString("row %1").arg(i)));
        // Signals 4 and 6 carry array pointers, which have no text form, so the pointers
        // themselves are compared.
        if (row.signal == 4 || row.signal == 6)
            QCOMPARE(arguments.value(0).value<ZynSystemLoudSpeakerArray*>(), array);
        else
            QCOMPARE(Describe(arguments), Describe(row.arguments));
    }

    // The layer signal of every page becomes ObjectLayerChanged, once.
    for (int kind = 0; kind < 7; ++kind) {
        emit page(Kind(kind))->LoudspeakerLayerChanged("Stage");
        QCOMPARE(spies[9]->value(0).value(0).value<std::string>(), std::string("Stage"));
        // The count sits at 9, ObjectLayerChanged; the dialog's own LoudspeakerLayerChanged,
        // number 8, must stay silent.
        QCOMPARE(counts(), only(9));
    }

    // Signals outside the table reach nothing.
    for (int kind = 0; kind < 7; ++kind) {
        RecordingPage* p = page(Kind(kind));
        // These two share their names with dialog signals 2 and 6, yet are not passed on from any
        // page.
        emit p->updateLStransform("x");
        emit p->modelsChangedUpdate(array);
        // The conditions leave out the one page for which the table above does expect the signal
        // to be passed on.
        if (p->kind != Kind::Individual)
            emit p->electricalConsumptionValueChanged(1);
        if (p->kind != Kind::Column)
            emit p->insertVESKSignalProcessor("P", "C");
        if (p->kind != Kind::Flown)
            emit p->loudspeakerUpdatedFromObjSettings(&flown);
        QVERIFY(counts() == only(-1));
    }

    // The six non-flown pages set the name field; the flown page does not.
    auto* name = child<QLineEdit>("insertObjectName");
    for (Kind kind : { Kind::GroundStacked, Kind::Individual, Kind::Column, Kind::PointSource,
             Kind::NPointSource, Kind::Gradient }) {
        // The field is emptied before each page, so a name left by the last page cannot pass for a
        // new one.
        name->clear();
        emit page(kind)->LoudSpeakerNameChanged("Named");
        QCOMPARE(name->text(), QString("Named"));
    }
    name->clear();
    emit page(Kind::Flown)->LoudSpeakerNameChanged("Named");
    QCOMPARE(name->text(), QString());
}

void TestLSInsert::refreshLayersAndLayerName()
{
    ZynProject* project = m_project->project();
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayerDescription stage;
    stage.name = "Stage";
    QVERIFY(layers->CreateLayer(stage, std::string()));
    ZynLayerDescription locked;
    locked.name = "Rigging";
    locked.locked = true;
    ZynLayer* lockedLayer = layers->CreateLayer(locked, std::string());
    QVERIFY(lockedLayer);
    // The current layer is now one the dialog does not offer, which forces RefreshLayers to choose
    // another.
    layers->SetCurrentLayer(lockedLayer);
    QCOMPARE(project->GetCurrentLayerName(), QString("Rigging"));

    // A current page is needed here, since without one an unwanted SetPreviewLayer could not
    // appear in the log.
    m_dialog->ApplyProjectMode(0);
    m_log.clear();
    m_dialog->RefreshLayers();
    auto* combo = child<ZynCustomComboBox>("layersComboBox");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, project->GetInsertableLayerNames());
    QVERIFY(!texts.contains("Rigging"));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(m_log.isEmpty());

    // A current layer that is offered gets selected, silently.
    layers->SetCurrentLayer(layers->GetLayerByName("Stage"));
    m_dialog->RefreshLayers();
    QCOMPARE(m_dialog->GetLayerName(), QString("Stage"));
    QVERIFY(m_log.isEmpty());

    // A page selects a layer through its host: the current page previews it.
    m_dialog->GetPage(Kind::Flown)->SetLayerName(texts.first());
    QCOMPARE(m_dialog->GetLayerName(), texts.first());
    // Moving from "Stage" to the first layer is a real change and gives one preview call, unlike
    // the refreshes, which change the same combo box silently.
    QCOMPARE(m_log, QStringList { "0:SetPreviewLayer" });
    // Layer names are matched with case, so "stage" does not find "Stage": the choice stays and
    // the log still has its single entry.
    m_dialog->GetPage(Kind::Flown)->SetLayerName("stage");
    QCOMPARE(m_dialog->GetLayerName(), texts.first());
    QCOMPARE(m_log.size(), 1);

    // The name accessors of the host.
    m_dialog->GetPage(Kind::Gradient)->SetSystemName("  Sub Arc  ");
    QCOMPARE(child<QLineEdit>("insertObjectName")->text(), QString("  Sub Arc  "));
    // The field keeps the spaces as given; they are trimmed only when the name is read back
    // through the host.
    QCOMPARE(m_dialog->GetPage(Kind::Gradient)->GetSystemName(), QString("Sub Arc"));

    // Without a project the list stays.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // With no project there is nothing to fill the list from, so the earlier entries are kept
    // instead of an empty list.
    m_dialog->RefreshLayers();
    QCOMPARE(combo->count(), texts.size());
}

QTEST_MAIN(TestLSInsert)
#include "tst_lsinsert.moc"
