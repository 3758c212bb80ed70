// The insert-page base: its meta-object slot order, the host accessors over a
// fake host with real name and layer fields, the defaults of the page
// operations, renames reaching a page's element table through the base, and
// the shared applied flags.
#include "dialogs/loudspeakers/common/tests/ElementTablePage.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QtTest>

namespace {
// The dialog's header fields and what the host does with them.
class FakeHost : public QWidget, public ZynLSInsertHost
{
public:
    FakeHost()
        : name(new QLineEdit(this))
        , layers(new QComboBox(this))
    {
        // Two entries differ only in case, so a layer lookup that ignored case would pick "Stage"
        // for "stage" and be noticed.
        layers->addItems({ "Layer 1", "Stage", "stage" });
    }
    QString GetLayerName() const override { return layers->currentText(); }
    QString GetSystemName() const override { return name->text().trimmed(); }
    void SetLayerName(const QString& text) override
    {
        // findText matches the whole text and its case by default and gives -1 for an unknown
        // name, which leaves the selection as it was.
        const int index = layers->findText(text);
        if (index >= 0)
            layers->setCurrentIndex(index);
    }
    void onSpeakerNameChanged(const QString& text) override { name->setText(text); }

    QLineEdit* name;
    QComboBox* layers;
};

// A page without an element table that keeps every default.
class PlainPage : public ZynLSInsertBase
{
public:
    using ZynLSInsertBase::ZynLSInsertBase;
    QWidget* GetInsertWidget() override { return this; }
    void SetReferencePosition(double, double, double) override { }
    bool IsInsideAxisLimits() override { return false; }
    void SetPreviewLayer() override { }
    void onApply() override { }
    void onAccept() override { }
    void onRevert() override { }
    void onCancel() override { ++cancels; }
    // Counts calls so that a slot invoked by name can be seen to arrive in this class.
    int cancels = 0;
};
} // namespace

class TestInsertBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slotsInOrder();
    void hostAccessors();
    void defaultsAndNoHost();
    void renamesReachTheTableThroughTheBase();
    void sharedFlags();
};

void TestInsertBase::initTestCase()
{
    QVERIFY(PreparePanelServices());
}

void TestInsertBase::slotsInOrder()
{
    // Starting at methodOffset leaves out what QWidget and QObject declare, so the names are those
    // the base itself adds.
    const QMetaObject& meta = ZynLSInsertBase::staticMetaObject;
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        names << QString::fromLatin1(meta.method(i).methodSignature());
    // An exact match also shows that the base declares no signals, since moc would list them ahead
    // of the slots.
    QCOMPARE(
        names, (QStringList { "onApply()", "onAccept()", "onRevert()", "onCancel()", "onRiggingReport()" }));

    // The slots dispatch to the page, as the host's buttons invoke them.
    FakeHost host;
    PlainPage page(&host);
    // PlainPage has no Q_OBJECT, so the name is found in the base's meta-object and the virtual
    // call then lands in the override. invokeMethod returns false when no such method exists.
    QVERIFY(QMetaObject::invokeMethod(&page, "onCancel"));
    QCOMPARE(page.cancels, 1);
    QVERIFY(QMetaObject::invokeMethod(&page, "onRiggingReport"));
}

void TestInsertBase::hostAccessors()
{
    FakeHost host;
    PlainPage page(&host);
    QCOMPARE(page.parentWidget(), &host);
    // Having the host as parent must not turn the page into a window of its own, so the window
    // type bits stay at Qt::Widget.
    QCOMPARE(page.windowFlags() & Qt::WindowType_Mask, Qt::Widget);

    host.name->setText("  Main Hang L \t");
    QCOMPARE(page.GetSystemName(), QString("Main Hang L"));
    page.SetSystemName("Sub Array");
    QCOMPARE(host.name->text(), QString("Sub Array"));

    QCOMPARE(page.GetLayerName(), QString("Layer 1"));
    page.SetLayerName("stage");
    QCOMPARE(page.GetLayerName(), QString("stage"));
    // Neither an unknown name nor one in the wrong case moves the selection, so "stage" stays
    // current after both calls.
    page.SetLayerName("Nowhere");
    QCOMPARE(page.GetLayerName(), QString("stage"));
    page.SetLayerName("STAGE");
    QCOMPARE(page.GetLayerName(), QString("stage"));
}

void TestInsertBase::defaultsAndNoHost()
{
    // The parent is a plain widget without the host interface: the getters then answer with an
    // empty string and the setters have to return quietly.
    QWidget notAHost;
    PlainPage page(&notAHost);
    QCOMPARE(page.GetSystemName(), QString());
    QCOMPARE(page.GetLayerName(), QString());
    page.SetSystemName("x");
    page.SetLayerName("x");

    // The calls go through the base pointer, as a host would make them. Apart from the two getters
    // the defaults have no result to compare, so this part passes by running to its end.
    ZynLSInsertBase* base = &page;
    QCOMPARE(base->GetDefaultSystemName(), QString());
    QVERIFY(!base->GetInsertedSystem());
    base->LoadDefaults();
    base->RemovePreviewObject();
    base->DeletePreviewObject();
    base->ShowPreview();
    base->RefreshModelList();
    base->UpdateRiggingStatus();
    base->UpdateElectricalStatus();
    base->RecalculateArray();
    base->ResetPreviewCamera();
    base->ApplyProjectMode(0);
    base->SetUncoupledArrayMode(1);
    base->UpdateProcessorOptions({ { "a", "b" } });
    base->UpdateOutputChannelOptions({ { "a", { { "b", "c" } } } });
}

void TestInsertBase::renamesReachTheTableThroughTheBase()
{
    PanelProject fixture;
    ZynDeviceConfigurationSettings* amp = fixture.project()->AddSignalProcessor("Marrick 408", "Amp");
    QVERIFY(amp);
    const QString first = amp->GetOutputMap()->GetChannelNames().value(0);
    FakeHost host;
    ElementTablePage page(&host);
    page.FillRow(0, 0, "A", "Amp", first);
    page.FillRow(1, 1, "A", "Amp", "Old Out");

    // The project is renamed first, with the new name as the first argument; the map given to the
    // page runs the other way, from old name to new.
    QVERIFY(fixture.project()->RenameSignalProcessor("Amp 2", "Amp"));
    ZynLSInsertBase* base = &page;
    base->UpdateProcessorOptions({ { "Amp", "Amp 2" } });
    QCOMPARE(page.Cell(0, ZynLoudSpeakerModel::Processor).toString(), QString("Amp 2"));
    QCOMPARE(page.GetElementTable()->model()->index(0, ZynLoudSpeakerModel::Processor).data().toString(),
        QString("Amp 2"));
    QCOMPARE(page.Cell(0, ZynLoudSpeakerModel::Output).toString(), first);

    // A channel no longer offered took the placeholder; a rename names the new one.
    QCOMPARE(page.Cell(1, ZynLoudSpeakerModel::Output).toString(), QString("Select Channel"));
    page.FillRow(1, 1, "A", "Amp 2", "Old Out");
    // The outer key is the processor under its current name, and the inner map goes from old
    // channel to new, here from "Old Out" to the amp's first channel.
    base->UpdateOutputChannelOptions({ { "Amp 2", { { "Old Out", first } } } });
    QCOMPARE(page.Cell(1, ZynLoudSpeakerModel::Output).toString(), first);
}

void TestInsertBase::sharedFlags()
{
    ResetLSInsertStateForTesting();
    // Pointers let the loop test and set the flags themselves; setting each one gives the later
    // clear something to undo.
    for (bool* flag : { &flownLSApplied, &groundStackedLSApplied, &gradientLSApplied, &pointSourceLSApplied,
             &nPointSourceLSApplied, &individualLSApplied, &uncoupledArrayApplied, &veskLSApplied }) {
        QVERIFY(!*flag);
        *flag = true;
    }
    lastIndividualLSName = "Fill 1";
    lastUncoupledArrayName = "Front Fills";
    // Clearing the flags keeps the last names; the full reset further down empties those too.
    ClearLSAppliedFlags();
    QVERIFY(!flownLSApplied && !groundStackedLSApplied && !gradientLSApplied && !pointSourceLSApplied
        && !nPointSourceLSApplied && !individualLSApplied && !uncoupledArrayApplied && !veskLSApplied);
    QCOMPARE(lastIndividualLSName, QString("Fill 1"));
    ResetLSInsertStateForTesting();
    QVERIFY(lastIndividualLSName.isEmpty() && lastUncoupledArrayName.isEmpty());
}

QTEST_MAIN(TestInsertBase)
#include "tst_insertbase.moc"
